// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/japanese_text.h"

#include "bench/ascii_words.h"

// Adds single characters, or now and then an ASCII word between blanks, until the size is reached.
// JIS text gets no words, because without escape sequences their letters would read as character
// pairs.
std::string japaneseText(SeededRandom& random, std::size_t size, JapaneseCode code)
{
    std::string text;
    text.reserve(size + 16);
    while (text.size() < size) {
        if (code != JapaneseCode::Jis && random.percent(8)) {
            text += ' ';
            appendAsciiWord(text, random);
            text += ' ';
        } else {
            appendCharacter(text, pickJisCharacter(random), code);
        }
    }
    return text;
}
