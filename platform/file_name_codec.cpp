// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/file_name_codec.h"

#include "platform/code_page_932.h"
#include "platform/text/utf8.h"

#include <QHash>

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Converts paths between the system's bytes and QString one component at a time, with the slashes
// copied as they are. Decoding tries UTF-8, then code page 932, then lone surrogates; encoding
// asks the table of remembered names first and treats surrogates afterwards. The table is shared
// by the whole process, so a code page 932 name gets its own bytes back only if it was decoded
// earlier in the same run.
constexpr char16_t escapeBase = 0xDC00;

bool isEscapedByte(char16_t unit)
{
    // Bytes below 0x80 are valid UTF-8 by themselves and are not escaped, so only U+DC80..U+DCFF
    // count.
    return unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF;
}

// Names shown as code page 932 text, with the bytes they stand for. Filled
// as names are decoded, for the life of the process.
class ShownNames {
public:
    void remember(const QString& shown, QByteArrayView bytes)
    {
        const std::lock_guard lock(mutex_);
        // The view owns nothing, so the table keeps its own copy of the bytes.
        bytesByName_.insert(shown, bytes.toByteArray());
    }

    bool find(const QString& shown, QByteArray& bytes) const
    {
        const std::lock_guard lock(mutex_);
        const auto found = bytesByName_.constFind(shown);
        if (found == bytesByName_.cend())
            return false;
        // Copied out while the lock is held, because an insert from another thread may move the
        // table's entries.
        bytes = *found;
        return true;
    }

private:
    mutable std::mutex mutex_;
    QHash<QString, QByteArray> bytesByName_;
};

ShownNames& shownNames()
{
    static ShownNames names;
    return names;
}

// `component` as code page 932 text, when every byte of it belongs to a
// character; an empty string otherwise.
QString codePageName(QByteArrayView component)
{
    const std::u16string text = platform::cp932::toUtf16(std::string_view(component.data(), static_cast<std::size_t>(component.size())),
                                                         platform::cp932::Invalid::Escape);
    // Escape mode marks each byte without a character as U+F780..U+F7FF, so one such unit rejects
    // the name. The bytes 83 65 give テ and pass; a single 80 gives U+F780 and fails.
    const bool whole = std::none_of(text.begin(), text.end(), [](char16_t u) {
        return u >= platform::cp932::kFirstEscape && u <= platform::cp932::kLastEscape;
    });
    // Empty can serve as the refusal, since an empty component is valid UTF-8 and does not get
    // this far.
    return whole ? QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())) : QString();
}

// A name that is not valid UTF-8 with each byte out of sequence carried by a
// lone surrogate.
QString escapedName(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const utf8::Sequence sequence =
            utf8::decode(std::string_view(bytes.data() + i, static_cast<std::size_t>(bytes.size() - i)));
        const char32_t codePoint = sequence.codePoint;
        // Only one byte is used up, so a valid sequence right after it is still read: 61 FF 62
        // becomes "a", U+DCFF, "b".
        if (sequence.length <= 0) {
            name.append(QChar(static_cast<char16_t>(escapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            name.append(QChar(QChar::highSurrogate(codePoint)));
            name.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            name.append(QChar(static_cast<char16_t>(codePoint)));
        }
        i += sequence.length;
    }
    return name;
}

// One path component.
QString decodeComponent(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    if (const QString shown = codePageName(bytes); !shown.isEmpty()) {
        shownNames().remember(shown, bytes);
        return shown;
    }
    return escapedName(bytes);
}

QByteArray encodeComponent(const QString& name)
{
    QByteArray remembered;
    // Asked before any conversion, because a remembered name is ordinary text that toUtf8() would
    // turn into other bytes.
    if (shownNames().find(name, remembered))
        return remembered;
    // toUtf8() would lose a lone surrogate, so any name with surrogates takes the loop below.
    const bool anySurrogate = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSurrogate(); });
    if (!anySurrogate)
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs are recognised before escapes, because the low half of a real pair can lie in the
        // escape range: U+1F480 is D83D DC80, and its DC80 is not the byte 80.
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (pair) {
            utf8::append(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (isEscapedByte(unit)) {
            bytes.append(static_cast<char>(unit - escapeBase));
        } else if (QChar::isSurrogate(unit)) {
            // A lone surrogate outside the escape range carries no byte, so it cannot be turned
            // back.
            utf8::append(bytes, QChar::ReplacementCharacter);
        } else {
            utf8::append(bytes, unit);
        }
    }
    return bytes;
}

}  // namespace

QString decodeFileName(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    qsizetype start = 0;
    while (true) {
        // Splitting at the byte '/' cuts no character: 0x2F is neither a UTF-8 continuation byte
        // nor a code page 932 trail byte.
        const qsizetype slash = bytes.indexOf('/', start);
        const qsizetype end = slash < 0 ? bytes.size() : slash;
        name += decodeComponent(bytes.sliced(start, end - start));
        if (slash < 0)
            return name;
        name += QLatin1Char('/');
        start = slash + 1;
    }
}

QByteArray encodeFileName(const QString& name)
{
    QByteArray bytes;
    // A UTF-16 unit needs at most three bytes of UTF-8; a pair needs four for its two units.
    bytes.reserve(name.size() * 3);
    qsizetype start = 0;
    while (true) {
        const qsizetype slash = name.indexOf(QLatin1Char('/'), start);
        const qsizetype end = slash < 0 ? name.size() : slash;
        bytes += encodeComponent(name.sliced(start, end - start));
        if (slash < 0)
            return bytes;
        bytes += '/';
        start = slash + 1;
    }
}

}  // namespace platform
