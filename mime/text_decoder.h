// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A charset decoder for a stream of bytes: each call appends the UTF-8 of
// the characters that its bytes complete and keeps a character cut at the
// end of the bytes for the next call (or, with atEnd, decodes it as well as
// it can). Bytes that form no character become U+FFFD, or an escape that
// keeps them (see jis_characters.h); nothing is dropped silently.

#include "mime/shift_jis_encoder.h"

#include <memory>
#include <string>
#include <string_view>

namespace mime {

class TextDecoder {
public:
    virtual ~TextDecoder() = default;
    virtual void decode(std::string_view bytes, bool atEnd, std::string& utf8) = 0;
    // The same text in Shift JIS, as appendShiftJis writes decode()'s UTF-8.
    // This goes through UTF-8; a decoder with a shorter way overrides it.
    virtual void decodeShiftJis(std::string_view bytes, bool atEnd, std::string& sjis)
    {
        std::string utf8;
        decode(bytes, atEnd, utf8);
        appendShiftJis(utf8, sjis);
    }
};

// Runs `run(bytes, atEnd)`, which decodes from the start of `bytes` and
// returns how many it used, over the bytes held back in `pending` by the last
// call followed by `bytes`. Only a few bytes are copied to join the two;
// what the run leaves at the end is held back for the next call.
template <typename Run>
void decodeJoined(std::string& pending, std::string_view bytes, bool atEnd, Run run)
{
    if (!pending.empty()) {
        constexpr std::size_t kJoin = 8;  // more than the longest sequence needs
        const std::string_view more = bytes.substr(0, kJoin);
        const std::string head = pending + std::string(more);
        const std::size_t used = run(std::string_view(head), atEnd && more.size() == bytes.size());
        if (used < pending.size()) {  // still cut off: only when `bytes` is short
            const std::string rest = head.substr(used) + std::string(bytes.substr(more.size()));
            pending.assign(std::string_view(rest).substr(run(std::string_view(rest), atEnd)));
            return;
        }
        bytes.remove_prefix(used - pending.size());
        pending.clear();
    }
    pending.assign(bytes.substr(run(bytes, atEnd)));
}

}  // namespace mime
