// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/ascii_words.h"

namespace {

// Draws words from the caller's random source. appendAsciiPadding composes each line out of
// appendAsciiWord calls, closes it with CR LF and takes its length off the requested size until
// nothing is left.
constexpr std::size_t kLineWidth = 72;

void appendLetters(std::string& out, unsigned count, SeededRandom& random)
{
    for (unsigned i = 0; i < count; ++i)
        out += static_cast<char>('a' + random.below(26));
}

}  // namespace

void appendAsciiWord(std::string& out, SeededRandom& random)
{
    const unsigned roll = random.below(10);
    if (roll == 0) {
        out += std::to_string(random.below(10000));
    } else if (roll == 1) {
        out += static_cast<char>('A' + random.below(26));
        appendLetters(out, random.between(1, 8), random);
    } else {
        appendLetters(out, random.between(1, 9), random);
    }
}

void appendAsciiPadding(std::string& out, std::size_t size, char blank, SeededRandom& random)
{
    std::string line;
    while (size > 0) {
        line.clear();
        // A word has at most 9 bytes, so a line still short of 62 bytes grows to at most 61 + 1 +
        // 9 = 71 before its CR LF.
        while (line.size() < kLineWidth - 10) {
            if (!line.empty())
                line += blank;
            appendAsciiWord(line, random);
        }
        line += "\r\n";
        if (line.size() > size) {
            // The last, short line: letters only, so it cannot end in a blank.
            line.assign(size, 'x');
        }
        out += line;
        size -= line.size();
    }
}
