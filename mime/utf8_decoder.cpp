// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/utf8_decoder.h"

#include "mime/jis_characters.h"
#include "platform/text/utf8.h"

namespace mime {

// Passes valid UTF-8 through and makes damaged bytes fit to show. decode() puts the bytes held in
// pending_ before the new ones, copies ASCII runs and valid sequences, and holds back a sequence
// cut at the end unless atEnd is set. shownOnOneLine() runs a fresh decoder over its whole input
// and then blanks the control characters.
int Utf8Decoder::sequenceLength(std::string_view s) { return platform::utf8::decode(s).length; }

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
            // Going on by one byte keeps a valid character that follows a bad lead byte; E3 81 cut
            // off at the end gives two replacements.
            appendReplacement(utf8);
            ++i;
        }
    }
}

bool validUtf8(std::string_view s) { return platform::utf8::isValidPrefix(s); }

std::string oneLine(std::string text)
{
    // Single bytes can be tested, since multi-byte sequences hold only bytes from 0x80 up.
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
