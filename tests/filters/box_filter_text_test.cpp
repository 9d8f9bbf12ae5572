// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The filter box's text "name|mask|name|mask...".

#include "filters/box_filter_text.h"

#include <gtest/gtest.h>

using filters::BoxFilter;

namespace {

// Pins the designed filter text byte for byte and checks how parseBoxFilterText cuts such texts
// into entries. Parts between bars are taken in turn as name and mask, so the ten parts of the
// designed text give five entries. The table below covers the uneven and empty texts.
TEST(BoxFilterText, DesignedTextIsFiveEntries)
{
    EXPECT_EQ(filters::kDesignedBoxFilterText,
              "Mail\xcc\xa7\xb2\xd9|*.att;*.eml|Eml\xcc\xa7\xb2\xd9(*.eml)|*.eml|Att\xcc\xa7\xb2\xd9(*.att)|*.att|"
              "\xc3\xb7\xbd\xc4 \xcc\xa7\xb2\xd9(*.txt)|*.txt|\x82\xb7\x82\xd7\x82\xc4\x82\xcc\xcc\xa7\xb2\xd9(*.*)|*.*");
    // A semicolon does not separate entries: "*.att;*.eml" stays one mask.
    EXPECT_EQ(filters::parseBoxFilterText(filters::kDesignedBoxFilterText),
              (std::vector<BoxFilter>{
                  {"Mail\xcc\xa7\xb2\xd9", "*.att;*.eml"},
                  {"Eml\xcc\xa7\xb2\xd9(*.eml)", "*.eml"},
                  {"Att\xcc\xa7\xb2\xd9(*.att)", "*.att"},
                  {"\xc3\xb7\xbd\xc4 \xcc\xa7\xb2\xd9(*.txt)", "*.txt"},
                  {"\x82\xb7\x82\xd7\x82\xc4\x82\xcc\xcc\xa7\xb2\xd9(*.*)", "*.*"},
              }));
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<BoxFilter> entries;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheEntries)
{
    EXPECT_EQ(filters::parseBoxFilterText(GetParam().text), GetParam().entries);
}

// A name with nothing after it still makes an entry, so "a" and "a|" both give an empty mask, but
// the bar that ends "a|*.a|" starts no new entry. An empty part inside keeps its place: "a||b|*.b"
// gives a with no mask, then b. The byte 0x7C is a bar only when it stands alone; after the lead
// byte 0x81 it is the second half of a character.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    ::testing::Values(
        ParseCase{"empty", "", {}},
        ParseCase{"onePair", "a|*.a", {{"a", "*.a"}}},
        ParseCase{"twoPairs", "a|*.a|b|*.b;*.c", {{"a", "*.a"}, {"b", "*.b;*.c"}}},
        ParseCase{"oddPartsLastHasEmptyMask", "a|*.a|b", {{"a", "*.a"}, {"b", ""}}},
        ParseCase{"nameOnly", "a", {{"a", ""}}},
        ParseCase{"trailingBarAfterNameIsEmptyMask", "a|", {{"a", ""}}},
        ParseCase{"trailingBarAfterPairAddsNothing", "a|*.a|", {{"a", "*.a"}}},
        ParseCase{"emptyMaskInside", "a||b|*.b", {{"a", ""}, {"b", "*.b"}}},
        ParseCase{"emptyNameInside", "|*.x", {{"", "*.x"}}},
        ParseCase{"loneBar", "|", {{"", ""}}},
        ParseCase{"blanksKept", " a b | *.a ", {{" a b ", " *.a "}}},
        ParseCase{"barAsTrailByteIsPartOfTheCharacter", "\x81\x7c|*.\x81\x7c|n|m",
                  {{"\x81\x7c", "*.\x81\x7c"}, {"n", "m"}}},
        ParseCase{"leadByteAtTheEndStandsAlone", "a|\x81", {{"a", "\x81"}}}),
    [](const auto& generated) { return std::string(generated.param.name); });

}  // namespace
