#pragma once
// Turns Shift JIS bytes into UTF-8 with the code page 932 mapping as they
// are written. A byte that starts no character of the code page becomes
// U+FFFD; a character split between two writes is joined.

#include <cstddef>
#include <iconv.h>
#include <string>

class OutputFile;

class Utf8Writer {
public:
    explicit Utf8Writer(OutputFile& out);
    ~Utf8Writer();
    Utf8Writer(const Utf8Writer&) = delete;
    Utf8Writer& operator=(const Utf8Writer&) = delete;

    void write(const char* data, std::size_t size);
    // Converts what is still held back (a lone lead byte at the very end).
    void finish();

private:
    void convert(bool atEnd);

    OutputFile& out_;
    iconv_t converter_;
    std::string pending_;
};
