// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "settings/comma_list.h"

#include <gtest/gtest.h>

namespace {

// One text and the exact items expected from it, empty ones included.
struct SplitCase {
    const char* name;
    // A std::string and not a C string, because one case has a NUL in the middle that must be
    // passed on with its length.
    std::string text;
    std::vector<std::string> items;
};

class CommaListTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommaListTest, SplitsAsTheListRulesSay)
{
    EXPECT_EQ(splitCommaList(GetParam().text), GetParam().items);
}

using Items = std::vector<std::string>;

// Blanks alone give no item, but a comma promises one after it: "a," gives "a" and an empty item.
// Inside quotes a doubled quote stands for one, and the closing quote ends the item even without a
// comma. Of the text, 4095 bytes count: after 4094 letters the comma is byte 4095, so an empty
// item follows and "b" is lost; after 4095 letters the comma is lost too, leaving one item. Some
// literals are split in two because a hex escape would otherwise take the following letter as a
// digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaListTest,
    ::testing::Values(
        SplitCase{"empty", "", Items{}},
        SplitCase{"onlyBlanks", " \t\x01\x1f ", Items{}},
        SplitCase{"position", "10,20,30,40,100,100,600,500", Items{"10", "20", "30", "40", "100", "100", "600", "500"}},
        SplitCase{"blanksAroundCommas", "  a ,\tb\r\n, c  ", Items{"a", "b", "c"}},
        SplitCase{"blanksSeparateItems", "a b\x01" "c", Items{"a", "b", "c"}},
        SplitCase{"loneComma", ",", Items{"", ""}},
        SplitCase{"trailingComma", "a,", Items{"a", ""}},
        SplitCase{"trailingCommaAndBlanks", "a, ", Items{"a", ""}},
        SplitCase{"doubleComma", "a,,b", Items{"a", "", "b"}},
        SplitCase{"quoted", "\"Mail (*.eml)\",*.eml", Items{"Mail (*.eml)", "*.eml"}},
        SplitCase{"doubledQuote", "\"say \"\"hi\"\"\",x", Items{"say \"hi\"", "x"}},
        SplitCase{"emptyQuoted", "\"\",\"\"", Items{"", ""}},
        SplitCase{"unclosedQuote", "a,\"b, c", Items{"a", "b, c"}},
        SplitCase{"quoteInsideAPlainItem", "a\"b,c", Items{"a\"b", "c"}},
        SplitCase{"textRightAfterTheClosingQuote", "\"ab\"cd", Items{"ab", "cd"}},
        SplitCase{"delAndHighBytesAreNotBlanks", "a\x7f" "b\xa0" "c", Items{"a\x7f" "b\xa0" "c"}},
        // A lead byte takes the next byte with it, whatever that byte is.
        SplitCase{"trailByteIsNoComma", "\x81,x,y", Items{"\x81,x", "y"}},
        SplitCase{"trailByteIsNoBlank", "\x81 x y", Items{"\x81 x", "y"}},
        SplitCase{"trailByteIsNoQuote", "\"\x81\"x\",y", Items{"\x81\"x", "y"}},
        SplitCase{"shiftJisText", "\x83\x81\x81\x5b\x83\x8b,*.eml", Items{"\x83\x81\x81\x5b\x83\x8b", "*.eml"}},
        SplitCase{"leadByteAtTheEnd", "a,\x81", Items{"a", "\x81"}},
        SplitCase{"nulEndsTheText", std::string("a,b\0,c", 6), Items{"a", "b"}},
        SplitCase{"onlyThe4095thByteCounts", std::string(4094, 'a') + ",b", Items{std::string(4094, 'a'), ""}},
        SplitCase{"the4096thByteIsIgnored", std::string(4095, 'a') + ",b", Items{std::string(4095, 'a')}}),
    [](const auto& generated) { return std::string(generated.param.name); });

}  // namespace
