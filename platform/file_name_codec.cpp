/*
 * Decodes path bytes to QString and encodes them back, one component at a time. A component is
 * tried as UTF-8, then as code page 932, and at last with its stray bytes carried by lone
 * surrogates. Code page names read as ordinary text, so their bytes are kept in a process-wide
 * table that encoding consults first. That table is shared by all callers and guarded by a mutex.
 */
#include "platform/file_name_codec.h"

#include "platform/code_page_932.h"

#include <QHash>

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

constexpr char16_t escapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[i], or 0 when the bytes
// there do not form one (stray continuation byte, overlong form, surrogate,
// beyond U+10FFFF, cut short).
qsizetype validSequenceLength(QByteArrayView bytes, qsizetype i, char32_t& codePoint)
{
    const auto byteAt = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byteAt(i);
    qsizetype length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out, since they could only start overlong forms. Longer overlong
    // forms, such as 0xE0 0x80 0x80, fail against `minimum` below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to bytes[i + length - 1].
    if (i + length > bytes.size())
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const unsigned char next = byteAt(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

// Encodes a surrogate like any other value, so callers have to sort those out first.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out.append(static_cast<char>(c));
    } else if (c < 0x800) {
        out.append(static_cast<char>(0xC0 | (c >> 6)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(static_cast<char>(0xE0 | (c >> 12)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (c >> 18)));
        out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isEscapedByte(char16_t unit)
{
    return unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF;
}

// Names shown as code page 932 text, with the bytes they stand for. Filled
// as names are decoded, for the life of the process.
class ShownNames {
public:
    void remember(const QString& shown, QByteArrayView bytes)
    {
        const std::lock_guard lock(mutex_);
        // Stores a copy, so the caller's buffer may go away. When two byte strings show as the
        // same text, the later one replaces the earlier.
        bytesByName_.insert(shown, bytes.toByteArray());
    }

    bool find(const QString& shown, QByteArray& bytes) const
    {
        const std::lock_guard lock(mutex_);
        const auto found = bytesByName_.constFind(shown);
        if (found == bytesByName_.cend())
            return false;
        // Copied while the lock is held, since another thread's insert may move the table's
        // entries. `bytes` is left alone when nothing is found.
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
    // A byte that starts no character leaves an escape in the text, so looking for escapes is
    // enough to tell whether all bytes were used.
    const bool whole = std::none_of(text.begin(), text.end(), [](char16_t u) {
        return u >= platform::cp932::kFirstEscape && u <= platform::cp932::kLastEscape;
    });
    return whole ? QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())) : QString();
}

// A name that is not valid UTF-8 with each byte out of sequence carried by a
// lone surrogate.
QString escapedName(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const qsizetype length = validSequenceLength(bytes, i, codePoint);
        if (length == 0) {
            // The byte is 0x80 or above here, as ASCII is always a valid sequence of one. 0xFF
            // becomes U+DCFF, and reading resumes at the very next byte.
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
        i += length;
    }
    return name;
}

// One path component.
QString decodeComponent(QByteArrayView bytes)
{
    // UTF-8 must be tried first, because its bytes often form code page 932 characters as well.
    // 0x83 0x65 0x83 0x58 0x83 0x67 is not UTF-8, so it is shown as "テスト" and remembered. An empty
    // component counts as valid UTF-8 and ends here.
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
    // Has to come first: nothing in the shown text marks it as a code page name, and toUtf8()
    // would give different bytes.
    QByteArray remembered;
    if (shownNames().find(name, remembered))
        return remembered;
    const bool anySurrogate = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSurrogate(); });
    if (!anySurrogate)
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs are tested before escapes, since the low half may lie in the escape range: 0xD83D
        // 0xDC80 is U+1F480, not a stray byte 0x80.
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (pair) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (isEscapedByte(unit)) {
            bytes.append(static_cast<char>(unit - escapeBase));
        } else if (QChar::isSurrogate(unit)) {
            // Other lone surrogates carry no byte, so they become U+FFFD.
            appendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            appendUtf8(bytes, unit);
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
        // Cutting at the byte '/' cannot split a character: 0x2F is below 0x40, the lowest trail
        // byte of code page 932, and does not occur inside a UTF-8 sequence.
        const qsizetype slash = bytes.indexOf('/', start);
        const qsizetype end = slash < 0 ? bytes.size() : slash;
        // Leading or doubled slashes give empty components, which add nothing, so the slashes
        // themselves are kept.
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
    // One UTF-16 unit needs at most three bytes; a surrogate pair needs four for its two units.
    bytes.reserve(name.size() * 3);
    qsizetype start = 0;
    while (true) {
        const qsizetype slash = name.indexOf(QLatin1Char('/'), start);
        const qsizetype end = slash < 0 ? name.size() : slash;
        // Cut at the same places as in decoding, because remembered names are stored by component,
        // not by whole path.
        bytes += encodeComponent(name.sliced(start, end - start));
        if (slash < 0)
            return bytes;
        bytes += '/';
        start = slash + 1;
    }
}

}  // namespace platform
