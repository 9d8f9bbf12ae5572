#include "mime/iconv_decoder.h"

#include "mime/jis_characters.h"
#include "mime/mime_render.h"

#include <gmime/gmime.h>

#include <cerrno>

namespace mime {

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
        utf8.append(buffer, sizeof buffer - outLeft);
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
        utf8.append(buffer, sizeof buffer - outLeft);
    }
}

}  // namespace mime
