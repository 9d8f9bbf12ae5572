// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Characters of JIS X 0208 for generated Japanese text, and their bytes in
// the three codes that the decoder reads.
//
// Only assigned code points are picked, so that the text is valid for any
// other converter too. The mix leans on hiragana and kanji, as running
// Japanese prose does.

#include "bench/seeded_random.h"

#include <string>

enum class JapaneseCode { ShiftJis, EucJp, Jis };

struct JisCharacter {
    unsigned char row;   // first byte, 0x21..0x74
    unsigned char cell;  // second byte, 0x21..0x7E
};

// Picks a character: hiragana about half of the time, then kanji, katakana,
// punctuation and full-width letters and digits.
JisCharacter pickJisCharacter(SeededRandom& random);

// Appends the character as it stands between ESC $ B and ESC ( B.
void appendJis(std::string& out, JisCharacter c);
// Appends the character's Shift JIS pair:
//   lead  = (row + 1) / 2 + 0x70, plus 0x40 more for rows above 0x5E;
//   trail = cell + 0x1F (odd row, cell < 0x60), cell + 0x20 (odd row,
//           cell >= 0x60), cell + 0x7E (even row).
void appendShiftJis(std::string& out, JisCharacter c);
// Appends the character's EUC-JP pair: both bytes with the high bit set.
void appendEucJp(std::string& out, JisCharacter c);
// Appends the character's pair in `code`.
void appendCharacter(std::string& out, JisCharacter c, JapaneseCode code);
