// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/iconv_decoder.h"

#include "mime/jis_characters.h"
#include "mime/mime_render.h"
#include "mime/utf8_decoder.h"

#include <gmime/gmime.h>

#include <cerrno>

namespace mime {

namespace {

// The length of the character that the C library's UTF-8 writer put at the
// start of `s` (its lead byte's count, as far as continuation bytes follow).
std::size_t writtenLength(std::string_view s)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead >= 0xFC   ? 6
                               : lead >= 0xF8 ? 5
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    std::size_t k = 1;
    while (k < length && k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

}  // namespace

IconvDecoder::~IconvDecoder()
{
    if (cd_ != reinterpret_cast<iconv_t>(-1))
        ::iconv_close(cd_);
}

bool IconvDecoder::open(const std::string& label)
{
    if (label.empty() || label.size() > 64)
        return false;
    // GMime's name for a label first, as for the words of the headers:
    // mailers' own labels ("ks_c_5601-1987", "gb2312" for GBK) are not
    // always iconv's.
    initialiseGMime();
    for (const char* name : {g_mime_charset_iconv_name(label.c_str()), label.c_str()}) {
        cd_ = ::iconv_open("UTF-8", name);
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            return true;
    }
    return false;
}

void IconvDecoder::appendChecked(std::string_view converted, std::string& utf8)
{
    std::size_t i = 0;
    while (i < converted.size()) {
        const std::size_t start = i;
        while (i < converted.size()) {
            if (static_cast<unsigned char>(converted[i]) < 0x80) {
                ++i;
                continue;
            }
            // iconv writes whole characters: one cut at the end is no character either.
            const int length = Utf8Decoder::sequenceLength(converted.substr(i));
            if (length <= 0)
                break;
            i += static_cast<std::size_t>(length);
        }
        utf8.append(converted.data() + start, i - start);
        if (i == converted.size())
            break;
        appendReplacement(utf8);
        ++replaced_;
        i += writtenLength(converted.substr(i));
    }
}

void IconvDecoder::decode(std::string_view bytes, bool atEnd, std::string& utf8)
{
    std::string work = pending_ + std::string(bytes);
    pending_.clear();
    char* in = work.data();
    std::size_t inLeft = work.size();
    char buffer[16 * 1024];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(cd_, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        appendChecked(std::string_view(buffer, sizeof buffer - outLeft), utf8);
        if (result != static_cast<std::size_t>(-1))
            break;
        if (error == E2BIG)
            continue;
        if (error == EINVAL && !atEnd) {
            pending_.assign(in, inLeft);
            return;
        }
        appendReplacement(utf8);  // EILSEQ, or a sequence cut at the end
        ++in;
        --inLeft;
    }
    if (atEnd) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        ::iconv(cd_, nullptr, nullptr, &out, &outLeft);
        appendChecked(std::string_view(buffer, sizeof buffer - outLeft), utf8);
    }
}

}  // namespace mime
