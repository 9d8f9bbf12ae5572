// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/text_saving.h"

#include "mainwindow/decoded_text.h"
#include "platform/code_page.h"
#include "platform/file_name_codec.h"
#include "platform/pending_file.h"
#include "platform/text/error_text.h"
#include "platform/text/write_all.h"

#include <QHash>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The code points of `line`, each with the place where it starts.
template <typename Visit>
void forEachCodePoint(const QString& line, Visit visit)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t code = line[i].unicode();
        const qsizetype start = i;
        // A surrogate without its partner is visited alone, with its bare value. For a pair,
        // `start` was taken before the extra step, so it stays on the high half.
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ++i;
        }
        if (!visit(code, start))
            return;
    }
}

// The Shift JIS bytes of `line`; false when some character has no code that
// means that character again.
bool encodeLine(const QString& line, std::string& bytes)
{
    bytes.clear();
    std::string code;
    bool encodable = true;
    forEachCodePoint(line, [&](char32_t c, qsizetype) {
        // The first failure ends the walk, so on false `bytes` holds only part of the line and
        // must not be used.
        encodable = platform::toCodePageExactly(c, code);
        bytes += code;
        return encodable;
    });
    return encodable;
}

void appendLine(std::string& out, const char* data, std::size_t size)
{
    out.append(data, size);
    out += "\r\n";
}

// Notes the characters of `line` that Shift JIS cannot hold.
void listUnencodable(const QString& line, int lineNumber, EncodedText& result)
{
    int column = 0;
    std::string code;
    forEachCodePoint(line, [&](char32_t c, qsizetype) {
        // Counts code points, not UTF-16 units: a character stored as a surrogate pair moves the
        // column by one.
        ++column;
        if (!platform::toCodePageExactly(c, code)) {
            ++result.unencodableCount;
            // Only the list is capped, not the count: ten such characters give eight entries and a
            // count of 10.
            if (result.unencodable.size() < EncodedText::kListedUnencodable)
                result.unencodable.push_back({c, lineNumber, column});
        }
        return true;
    });
}

QString systemMessage(int error) { return QString::fromStdString(platform::errorText(error)); }

}  // namespace

QStringList editorTextLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and "", and the last is dropped. Empty text splits into one
    // empty string and so gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::string savedBytes(const std::vector<std::string>& lines) { return DecodedText::joinedLines(lines); }

EncodedText encodeEditedText(const QStringList& lines, const std::vector<std::string>& decodedLines)
{
    std::vector<QString> shown;
    shown.reserve(decodedLines.size());
    QHash<QString, std::size_t> decodedByShown;
    for (std::size_t i = 0; i < decodedLines.size(); ++i) {
        shown.push_back(platform::fromCodePage(decodedLines[i]));
        // Of several decoded lines that look alike the first is kept; a plain insert would let the
        // last one win.
        if (!decodedByShown.contains(shown.back()))
            decodedByShown.insert(shown.back(), i);
    }

    EncodedText result;
    std::string encoded;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const auto at = static_cast<std::size_t>(n);
        const std::string* kept = nullptr;
        // The same place is tried first because lines that look alike may differ in bytes. The
        // lookup serves lines that have moved: with X put before A and B, A is now compared with
        // B, fails, and is found by its text.
        if (at < shown.size() && shown[at] == line) {
            kept = &decodedLines[at];
        } else if (const auto found = decodedByShown.constFind(line); found != decodedByShown.cend()) {
            kept = &decodedLines[*found];
        }
        if (kept) {
            appendLine(result.bytes, kept->data(), kept->size());
        } else if (encodeLine(line, encoded)) {
            appendLine(result.bytes, encoded.data(), encoded.size());
        } else {
            // The loop goes on after a failure, so that the count covers the whole text.
            listUnencodable(line, static_cast<int>(n + 1), result);
        }
    }
    // The lines that failed were never appended, so what is here has gaps.
    if (result.unencodableCount)
        result.bytes.clear();
    return result;
}

QString unencodableMessage(const EncodedText& text)
{
    QString message = QStringLiteral("Shift JIS で表せない文字があるため、保存しませんでした。");
    for (const UnencodableCharacter& c : text.unencodable) {
        // Padded to at least four digits: E9 becomes 00E9, while 1F600 stays as it is.
        const QString code = QString::number(static_cast<uint>(c.codePoint), 16).toUpper();
        message += QStringLiteral("\r\n%1 行目 %2 文字目: U+%3").arg(c.line).arg(c.column).arg(code.rightJustified(4, u'0'));
    }
    if (text.unencodableCount > text.unencodable.size())
        message += QStringLiteral("\r\nほか %1 文字").arg(text.unencodableCount - text.unencodable.size());
    return message;
}

bool writeFileReplacing(const QString& path, std::string_view bytes, QString& error)
{
    QByteArray target = platform::encodeFileName(path);
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(target.constData(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const auto fail = [&](const char* what, int code) {
        error = QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), path, systemMessage(code));
        return false;
    };

    const bool replacing = ::stat(target.constData(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode))
        return fail("Cannot create file", EISDIR);
    if (replacing && ::access(target.constData(), W_OK) != 0)
        return fail("Cannot create file", errno);

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    // The new text gets the file's name only once it is whole on disk.
    platform::PendingFile file;
    if (!file.open(folder.toStdString(), 0666))
        return fail("Cannot create file", errno);
    const int fd = file.descriptor();
    if (replacing) {
        (void)::fchown(fd, st.st_uid, st.st_gid);  // kept where the system allows it
        (void)::fchmod(fd, st.st_mode & 07777);
    }
    if (!platform::writeAll(fd, bytes.data(), bytes.size()) || ::fdatasync(fd) != 0)
        return fail("Cannot write file", errno);
    if (!file.placeAs(target.mid(slash + 1).toStdString(), true))
        return fail("Cannot create file", errno);
    return true;
}
