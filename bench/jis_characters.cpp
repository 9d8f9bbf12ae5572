// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/jis_characters.h"

namespace {

// Picks random JIS X 0208 characters and encodes them. pickJisCharacter chooses a group by weight
// and one of the helpers draws a cell inside that group's assigned range; appendCharacter then
// passes the row and cell to the encoder for the wanted code. The encoders do not check their
// input, so the pickers must keep both bytes in range.
struct CellRange {
    unsigned char row;
    unsigned char firstCell;
    unsigned char lastCell;
};

constexpr CellRange kHiragana{0x24, 0x21, 0x73};
constexpr CellRange kKatakana{0x25, 0x21, 0x76};
constexpr CellRange kPunctuation{0x21, 0x22, 0x3B};  // 、。，．・：；？！ and friends

// Kanji: level 1 is rows 0x30..0x4F (0x4F ends at cell 0x53), level 2 rows
// 0x50..0x74 (0x74 ends at cell 0x26).
JisCharacter pickKanji(SeededRandom& random)
{
    const bool levelOne = random.percent(85);
    const auto row = static_cast<unsigned char>(levelOne ? random.between(0x30, 0x4F) : random.between(0x50, 0x74));
    // A full row ends at 0x7E; the two rows below are cut short so that no unassigned cell is
    // drawn.
    unsigned lastCell = 0x7E;
    if (row == 0x4F)
        lastCell = 0x53;
    else if (row == 0x74)
        lastCell = 0x26;
    return {row, static_cast<unsigned char>(random.between(0x21, lastCell))};
}

JisCharacter pickIn(SeededRandom& random, CellRange range)
{
    return {range.row, static_cast<unsigned char>(random.between(range.firstCell, range.lastCell))};
}

// Full-width digits (row 0x23, cells 0x30..0x39) and capital letters (0x41..0x5A).
JisCharacter pickFullWidthAlphanumeric(SeededRandom& random)
{
    const unsigned n = random.below(36);
    // n = 9 gives 0x39, n = 10 gives 0x41 and n = 35 gives 0x5A, so the gap between digits and
    // letters is skipped.
    return {0x23, static_cast<unsigned char>(n < 10 ? 0x30 + n : 0x41 + n - 10)};
}

}  // namespace

JisCharacter pickJisCharacter(SeededRandom& random)
{
    // The limits below add up: 50 in 100 are hiragana, 32 kanji, 10 katakana, 5 punctuation and 3
    // full-width letters or digits.
    const unsigned roll = random.below(100);
    if (roll < 50)
        return pickIn(random, kHiragana);
    if (roll < 82)
        return pickKanji(random);
    if (roll < 92)
        return pickIn(random, kKatakana);
    if (roll < 97)
        return pickIn(random, kPunctuation);
    return pickFullWidthAlphanumeric(random);
}

void appendJis(std::string& out, JisCharacter c)
{
    out += static_cast<char>(c.row);
    out += static_cast<char>(c.cell);
}

void appendShiftJis(std::string& out, JisCharacter c)
{
    // Two rows share one lead byte. Row 0x24, cell 0x22 gives lead 0x12 + 0x70 = 0x82 and trail
    // 0x22 + 0x7E = 0xA0.
    const unsigned lead = (c.row + 1u) / 2u + (c.row <= 0x5E ? 0x70u : 0xB0u);
    unsigned trail;
    if (c.row & 1u)
        trail = c.cell + (c.cell < 0x60 ? 0x1Fu : 0x20u);
    else
        trail = c.cell + 0x7Eu;
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
}

void appendEucJp(std::string& out, JisCharacter c)
{
    out += static_cast<char>(c.row | 0x80);
    out += static_cast<char>(c.cell | 0x80);
}

void appendCharacter(std::string& out, JisCharacter c, JapaneseCode code)
{
    switch (code) {
    case JapaneseCode::ShiftJis: appendShiftJis(out, c); break;
    case JapaneseCode::EucJp: appendEucJp(out, c); break;
    case JapaneseCode::Jis: appendJis(out, c); break;
    }
}
