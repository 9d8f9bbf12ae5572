// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What GMime is given to parse: the message as it is, unless it holds a
// header line so long that GMime would keep it whole in memory many times
// over, so many header lines that their objects would (some 600 bytes
// each), or so many boundary lines that its part objects would outgrow any
// reasonable memory. A scan over the message (line ends only, no copy but
// the first bytes of lines that start in one block and end in the next)
// finds them; the stream handed on then leaves out
//  - the rest of each line longer than kLongLine that is not base64 (a body
//    line of base64 costs GMime nothing);
//  - every header line (of the message, a part or an attached message: see
//    header_blocks.h) from the one that takes the header lines past
//    kMaxHeaderLines or their bytes past kMaxHeaderBytes on, the empty line
//    that ends each header block and the bodies kept;
//  - everything from the kMaxBoundaryLines-th line that starts with "--"
//    and a non-blank.
// notes() says what was left out.

#include <string>
#include <vector>

typedef struct _GMimeStream GMimeStream;

namespace mime {

class InputGuard {
public:
    static constexpr long long kLongLine = 1 << 20;
    static constexpr long long kMaxHeaderLines = 10000;
    static constexpr long long kMaxHeaderBytes = 3 << 19;  // 1.5 MiB: a header line of kLongLine and more
    static constexpr int kMaxBoundaryLines = 10000;

    // `source` must be seekable; the guard takes its own reference.
    explicit InputGuard(GMimeStream* source);
    ~InputGuard();
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

    GMimeStream* stream() const { return stream_; }
    const std::vector<std::string>& notes() const { return notes_; }

private:
    GMimeStream* stream_ = nullptr;
    std::vector<std::string> notes_;
};

}  // namespace mime
