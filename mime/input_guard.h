#pragma once
// What GMime is given to parse: the message as it is, unless it holds a
// header line so long that GMime would keep it whole in memory many times
// over, or so many boundary lines that its part objects would outgrow any
// reasonable memory. A scan over the message (line ends only, no copy)
// finds them; the stream handed on then leaves out the rest of each line
// longer than kLongLine that is not base64 (a body line of base64 costs
// GMime nothing), and everything from the kMaxBoundaryLines-th line that
// starts with "--" and a non-blank. notes() says what was left out.

#include <cstddef>
#include <string>
#include <vector>

typedef struct _GMimeStream GMimeStream;

namespace mime {

class InputGuard {
public:
    static constexpr long long kLongLine = 1 << 20;
    static constexpr int kMaxBoundaryLines = 10000;

    // `source` must be seekable; the guard takes its own reference.
    explicit InputGuard(GMimeStream* source);
    ~InputGuard();
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

    GMimeStream* stream() const { return stream_; }
    const std::vector<std::string>& notes() const { return notes_; }

private:
    struct Range {
        long long start, end;  // end: -1 for the end of the stream
    };
    std::vector<Range> scan(GMimeStream* source);
    bool base64Line(GMimeStream* source, long long start);

    GMimeStream* stream_ = nullptr;
    std::vector<std::string> notes_;
};

}  // namespace mime
