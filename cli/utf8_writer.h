#pragma once
// Shift JIS (code page 932) turned into UTF-8 as it is written. The mapping
// is the program's one code page 932 converter; its characters are laid out
// once, at first use, as a table of ready UTF-8 sequences, so that a pair
// costs one look-up. A byte that starts no character becomes U+FFFD and the
// next byte is read afresh; a character split between two writes is joined.

#include <cstddef>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FdWriter;

class Utf8Writer {
public:
    explicit Utf8Writer(FdWriter& out) : out_(out) {}

    void write(const char* data, std::size_t size);
    // Converts a lead byte still held back at the very end.
    void finish();

private:
    void convert(const unsigned char* p, const unsigned char* end);

    FdWriter& out_;
    int heldLead_ = -1;
};

// Shift JIS handed over a buffer at a time, turned into UTF-8 by a thread of
// its own and written to `out`, so that the producer (the decoder) and the
// conversion run at the same time. Each buffer is copied once; a few are in
// flight at most. After a failed write the buffers are still taken, so the
// producer never waits for ever.
class Utf8Stage {
public:
    explicit Utf8Stage(FdWriter& out);
    ~Utf8Stage();
    Utf8Stage(const Utf8Stage&) = delete;
    Utf8Stage& operator=(const Utf8Stage&) = delete;

    void push(const char* data, std::size_t size);
    // Converts what is still queued and waits for the thread to end.
    void finish();

private:
    void run();

    Utf8Writer utf8_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> free_;
    std::deque<std::string> queued_;
    bool ending_ = false;
    std::thread thread_;
};
