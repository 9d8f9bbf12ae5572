#include "mime/cp932_decoder.h"

#include "platform/code_page_932.h"

namespace mime {

void Cp932Decoder::decode(std::string_view bytes, bool atEnd, std::string& utf8)
{
    using platform::cp932::Invalid;
    if (pending_.empty()) {
        const std::size_t used = platform::cp932::appendUtf8(bytes, atEnd, Invalid::Escape, utf8);
        pending_.assign(bytes.substr(used));
        return;
    }
    std::string work = pending_ + std::string(bytes);
    const std::size_t used = platform::cp932::appendUtf8(work, atEnd, Invalid::Escape, utf8);
    pending_.assign(std::string_view(work).substr(used));
}

}  // namespace mime
