#include "mime/utf8_decoder.h"

#include "mime/jis_characters.h"

namespace mime {

int Utf8Decoder::sequenceLength(std::string_view s)
{
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80)
        return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (static_cast<std::size_t>(k) >= s.size())
            return -1;
        const auto c = static_cast<unsigned char>(s[static_cast<std::size_t>(k)]);
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
            return 0;
    }
    return length;
}

void Utf8Decoder::decode(std::string_view bytes, bool atEnd, std::string& utf8)
{
    std::string work;
    std::string_view s = bytes;
    if (!pending_.empty()) {
        work = pending_ + std::string(bytes);
        s = work;
    }
    pending_.clear();
    std::size_t i = 0;
    if (!started_ && s.size() >= 3) {
        started_ = true;
        if (s.substr(0, 3) == "\xEF\xBB\xBF")
            i = 3;
    }
    while (i < s.size()) {
        std::size_t start = i;
        while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
            ++i;
        utf8.append(s.data() + start, i - start);
        if (i >= s.size())
            break;
        const int length = sequenceLength(s.substr(i));
        if (length > 0) {
            utf8.append(s.data() + i, static_cast<std::size_t>(length));
            i += static_cast<std::size_t>(length);
        } else if (length < 0 && !atEnd) {
            pending_.assign(s.substr(i));
            return;
        } else {
            appendReplacement(utf8);
            ++i;
        }
    }
}

bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8Decoder::sequenceLength(s.substr(i));
        if (length < 0)
            return true;
        if (length == 0)
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string oneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

std::string shownOnOneLine(std::string_view raw)
{
    std::string shown;
    Utf8Decoder().decode(raw, true, shown);
    return oneLine(std::move(shown));
}

}  // namespace mime
