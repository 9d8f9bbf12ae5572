#pragma once
// A charset decoder for a stream of bytes: each call appends the UTF-8 of
// the characters that its bytes complete and keeps a character cut at the
// end of the bytes for the next call (or, with atEnd, decodes it as well as
// it can). Bytes that form no character become U+FFFD, or an escape that
// keeps them (see jis_characters.h); nothing is dropped silently.

#include <memory>
#include <string>
#include <string_view>

namespace mime {

class TextDecoder {
public:
    virtual ~TextDecoder() = default;
    virtual void decode(std::string_view bytes, bool atEnd, std::string& utf8) = 0;
};

}  // namespace mime
