#include "mainwindow/text_saving.h"

#include "platform/file_name_codec.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kCodec = "Shift_JIS";

// One encoder and one decoder for a whole text. A converter that has met an
// error is replaced by a new one, made in place: resetState() does not clear
// the error of every backend, and a converter assigned from another stops
// reporting errors at all.
class ShiftJis {
public:
    ShiftJis()
    {
        encoder_.emplace(kCodec);
        decoder_.emplace(kCodec);
    }

    QString decode(const std::string& bytes)
    {
        QString text = decoder_->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (decoder_->hasError())
            decoder_.emplace(kCodec);
        return text;
    }

    // False when some character of `text` does not come back from Shift JIS
    // as it was: the encoder found no code for it, or gave one that means
    // another character.
    bool encode(const QString& text, QByteArray& bytes)
    {
        bytes = encoder_->encode(text);
        if (encoder_->hasError()) {
            encoder_.emplace(kCodec);
            return false;
        }
        const QString back = decoder_->decode(bytes);
        if (decoder_->hasError()) {
            decoder_.emplace(kCodec);
            return false;
        }
        return back == text;
    }

private:
    std::optional<QStringEncoder> encoder_;
    std::optional<QStringDecoder> decoder_;
};

void appendLine(std::string& out, const char* data, std::size_t size)
{
    out.append(data, size);
    out += "\r\n";
}

// Notes the characters of `line` that Shift JIS cannot hold.
void listUnencodable(ShiftJis& sjis, const QString& line, int lineNumber, EncodedText& result)
{
    int column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        ++column;
        qsizetype length = 1;
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
            length = 2;
        const QString character = line.mid(i, length);
        QByteArray bytes;
        if (!sjis.encode(character, bytes)) {
            ++result.unencodableCount;
            if (result.unencodable.size() < EncodedText::kListedUnencodable) {
                const char32_t code = length == 2 ? QChar::surrogateToUcs4(line[i], line[i + 1]) : line[i].unicode();
                result.unencodable.push_back({code, lineNumber, column});
            }
        }
        i += length - 1;
    }
}

QString systemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The name of a new file in `folder`, made with permissions 0666 less the
// umask; -1 when none could be made (errno says why).
int createTemporaryFile(const QByteArray& folder, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.sorafumi-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

QStringList editorTextLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::string savedBytes(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines)
        appendLine(out, line.data(), line.size());
    return out;
}

EncodedText encodeEditedText(const QStringList& lines, const std::vector<std::string>& decodedLines)
{
    ShiftJis sjis;
    std::vector<QString> shown;
    shown.reserve(decodedLines.size());
    QHash<QString, std::size_t> decodedByShown;
    for (std::size_t i = 0; i < decodedLines.size(); ++i) {
        shown.push_back(sjis.decode(decodedLines[i]));
        if (!decodedByShown.contains(shown.back()))
            decodedByShown.insert(shown.back(), i);
    }

    EncodedText result;
    QByteArray encoded;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const auto at = static_cast<std::size_t>(n);
        const std::string* kept = nullptr;
        if (at < shown.size() && shown[at] == line) {
            kept = &decodedLines[at];
        } else if (const auto found = decodedByShown.constFind(line); found != decodedByShown.cend()) {
            kept = &decodedLines[*found];
        }
        if (kept) {
            appendLine(result.bytes, kept->data(), kept->size());
        } else if (sjis.encode(line, encoded)) {
            appendLine(result.bytes, encoded.constData(), static_cast<std::size_t>(encoded.size()));
        } else {
            listUnencodable(sjis, line, static_cast<int>(n + 1), result);
        }
    }
    if (result.unencodableCount)
        result.bytes.clear();
    return result;
}

QString unencodableMessage(const EncodedText& text)
{
    QString message = QStringLiteral("Shift JIS で表せない文字があるため、保存しませんでした。");
    for (const UnencodableCharacter& c : text.unencodable) {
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
    QByteArray temporary;
    const int fd = createTemporaryFile(folder == "/" ? QByteArray() : folder, temporary);
    if (fd < 0)
        return fail("Cannot create file", errno);
    if (replacing) {
        (void)::fchown(fd, st.st_uid, st.st_gid);  // kept where the system allows it
        (void)::fchmod(fd, st.st_mode & 07777);
    }
    const bool written = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int code = written ? errno : writeError;
        ::unlink(temporary.constData());
        return fail("Cannot write file", code);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return fail("Cannot create file", code);
    }
    return true;
}
