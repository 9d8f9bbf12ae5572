#pragma once
// Shift JIS (code page 932) turned into UTF-8 as it is written. The mapping
// is the program's one code page 932 converter; its characters are laid out
// once, at first use, as a table of ready UTF-8 sequences, so that a pair
// costs one look-up. A byte that starts no character becomes U+FFFD and the
// next byte is read afresh; a character split between two writes is joined.

#include <cstddef>
#include <thread>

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

// A pipe whose Shift JIS is turned into UTF-8 by a thread of its own and
// written to `out`, so that a producer writing to writeEnd() (the decoder)
// and the conversion run at the same time. The thread reads the pipe to its
// end even when writing fails, so the producer never blocks or breaks.
class Utf8Pipe {
public:
    explicit Utf8Pipe(FdWriter& out);
    ~Utf8Pipe();
    Utf8Pipe(const Utf8Pipe&) = delete;
    Utf8Pipe& operator=(const Utf8Pipe&) = delete;

    // -1 when no pipe could be made (see error()).
    int writeEnd() const { return writeEnd_; }
    // Closes the write end and waits for the conversion to finish.
    void finish();
    int error() const { return error_; }

private:
    void run();

    FdWriter& out_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    int error_ = 0;
    std::thread thread_;
};
