#include "mime/iconv_decoder.h"

#include "mime/jis_characters.h"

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
    cd_ = ::iconv_open("UTF-8", label.c_str());
    return cd_ != reinterpret_cast<iconv_t>(-1);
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
