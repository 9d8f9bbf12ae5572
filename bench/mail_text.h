// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Generated mail messages: headers, then a body of CR LF lines of about 72
// bytes that mix ASCII words with ISO-2022-JP segments (ESC $ B, JIS X 0208
// pairs, ESC ( B). A segment that runs past the end of its line goes on
// after a quoted-printable soft line break "=" CR LF placed between two
// pairs; without soft breaks it is closed before the line end and opened
// again on the next line, which keeps the text valid ISO-2022-JP.

#include "bench/seeded_random.h"

#include <cstdint>
#include <string>

class MailText {
public:
    MailText(std::uint64_t seed, bool softBreaksInSegments);

    // Appends one whole message, ending in an empty line.
    void appendMessage(std::string& out);

private:
    void appendHeaders(std::string& out);
    void appendBodyLine(std::string& out);
    void appendSegment(std::string& out, std::size_t& column, std::size_t width, unsigned pairs);
    void appendWords(std::string& out, std::size_t& column, std::size_t width);

    SeededRandom random_;
    bool softBreaks_;
    unsigned messageNumber_ = 0;
};
