// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The rendering as it is written: UTF-8 text with LF line ends comes in,
// bytes in the output code with CR LF line ends (or LF ones, if asked) go
// out to the sink, a block at a time. Lines start with the prefixes of the messages they sit
// in (the frame of an attached message). In Shift JIS a character that code
// page 932 cannot hold becomes the geta mark 〓 (0x81 0xAC); an escape
// U+F780..U+F7FF (a byte that code page 932 leaves undefined, a carrier's
// pictograph) becomes its byte again. In UTF-8 everything stays.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mime {

enum class OutputCode { ShiftJis, Utf8 };
enum class LineEnd { CrLf, Lf };

using Sink = std::function<void(std::string_view bytes)>;

class RenderedText {
public:
    RenderedText(OutputCode code, Sink sink, LineEnd lineEnd = LineEnd::CrLf);
    ~RenderedText();

    // Complete UTF-8 characters; '\n' ends a line.
    void write(std::string_view utf8);
    // Text already in the output code (Shift JIS as appendShiftJis writes
    // it, or UTF-8), with LF line ends.
    void writeEncoded(std::string_view bytes);
    // Text in the output code whose lines end in CR LF, CR or LF, each
    // written as one line end; a CR that ends one call and an LF that
    // starts the next are one line end. Any other call ends that pairing.
    void writeLines(std::string_view bytes);
    OutputCode code() const { return code_; }
    void line(std::string_view utf8)
    {
        write(utf8);
        write("\n");
    }
    // Ends the current line unless it is empty.
    void finishLine();
    void pushPrefix(std::string prefix);
    void popPrefix();
    void flush();

private:
    void encode(std::string_view utf8, std::string& out) const;
    // True when every line end in [p, end) is already the one written.
    bool endsLinesAsWritten(const char* p, const char* end) const;

    OutputCode code_;
    Sink sink_;
    std::string_view lineEnd_;  // "\r\n" or "\n"
    std::string buffer_;  // encoded bytes not yet handed on
    std::string converted_;
    std::vector<std::string> prefixes_;
    bool atLineStart_ = true;
    bool afterCR_ = false;  // writeLines' last byte was a CR
};

}  // namespace mime
