#pragma once
// Any charset the C library knows, through iconv, under the name GMime
// gives its label. open() fails for a label that iconv does not know.

#include "mime/text_decoder.h"

#include <iconv.h>

namespace mime {

class IconvDecoder : public TextDecoder {
public:
    ~IconvDecoder() override;
    bool open(const std::string& label);
    void decode(std::string_view bytes, bool atEnd, std::string& utf8) override;

private:
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
    std::string pending_;
};

}  // namespace mime
