// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The slot rules: the default filter set, the packing on OK and
// the reading back of a slot.

#include "filters_fixture.h"

using filters::Filter;

namespace {

// Checks the ten numbered slots that keep the filters as "name,mask" texts, from the first default
// set through packing to reading back. Most tests seed the slots, call one filters function on a
// TRegIO and compare all ten slots; where the order of writes matters, a RecordingRegIO lists them
// instead. Packing and splitting are not exact inverses, since a blank or comma in a name is
// stored as it is but separates items on reading.
const std::array<std::string, 10> kAllEmpty{",", ",", ",", ",", ",", ",", ",", ",", ",", ","};

TEST_F(FiltersTest, DefaultsAreWrittenWhenSlotOneIsMissing)
{
    TRegIO regio(nullptr);
    EXPECT_TRUE(filters::ensureFilterSlots(regio));
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));
}

// Slot 1 alone decides: empty text there counts as missing, and the text in slot 7 does not hold
// the defaults back.
TEST_F(FiltersTest, DefaultsAreWrittenWhenSlotOneIsEmptyText)
{
    putSlot(1, "");
    putSlot(7, "kept,*.k");  // overwritten with "," like every slot from 5 on
    TRegIO regio(nullptr);
    EXPECT_TRUE(filters::ensureFilterSlots(regio));
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));
}

// A lone "," counts as text. Packing a grid without names leaves exactly that in slot 1, so a user
// who cleared every filter does not get the defaults back.
TEST_F(FiltersTest, DefaultsAreNotWrittenWhenSlotOneHoldsText)
{
    for (const std::string first : {",", "a,*.a", " "}) {
        putSlot(1, first);
        TRegIO regio(nullptr);
        EXPECT_FALSE(filters::ensureFilterSlots(regio)) << first;
        EXPECT_EQ(slot(1), first);
        EXPECT_EQ(slot(2), std::nullopt) << "nothing else was written";
    }
}

TEST_F(FiltersTest, DefaultsGoIntoTheSlotsInOrder)
{
    RecordingRegIO regio;
    // The key is set by hand because the default set is written directly here, not through
    // ensureFilterSlots.
    filters::setFilterKey(regio);
    filters::writeDefaultFilterSet(regio);
    std::vector<std::string> wanted;
    for (int i = 1; i <= 10; ++i)
        wanted.push_back(std::to_string(i) + "=" + kDefaultSlots[i - 1]);
    EXPECT_EQ(regio.writes, wanted);
}

TEST_F(FiltersTest, EnsureFilterSlotsPointsTheRegIOAtTheFilterKey)
{
    TRegIO regio(nullptr);  // as the main window's RegIO1 stands after other work
    // Start from another root and data key, so that the checks below show both being replaced.
    regio.Root_Key = 0;
    regio.Data_Key = "Sorafumi\\Option";
    filters::ensureFilterSlots(regio);
    EXPECT_EQ(regio.Root_Key, platform::HKEY_CURRENT_USER);
    EXPECT_EQ(regio.Sub_Key, "Software");
    EXPECT_EQ(regio.Pgm_Key, "Kumoden");
    EXPECT_EQ(regio.Data_Key, "Sorafumi\\Filter");
    EXPECT_EQ(slot(1), kDefaultSlots[0]);
}

struct PackCase {
    const char* name;
    std::vector<Filter> rows;  // grid rows 1..10 top to bottom
    std::array<std::string, 10> slots;
};

// Builds ten grid rows from the few that a case names; the others keep an empty name and mask.
// Rows count from 1 and must lie in 1 to 10, as the index is not checked: row 5 goes to rows[4].
// If a row is given twice, the later one stands.
std::vector<Filter> tenRows(std::initializer_list<std::pair<int, Filter>> named)
{
    std::vector<Filter> rows(10);
    for (const auto& [row, filter] : named)
        rows[row - 1] = filter;
    return rows;
}

class PackTest : public FiltersTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackTest, StoresTheNamedRowsPackedInGridOrder)
{
    // Begin with the defaults in place, so that a slot which packing failed to overwrite would
    // show its old text.
    putSlots(kDefaultSlots);
    TRegIO regio(nullptr);
    filters::writePackedSlots(regio, GetParam().rows);
    EXPECT_EQ(allSlots(), expected(GetParam().slots));
}

// The name decides whether a row is kept: {"", "*.lost"} vanishes and "Kept" from row 3 moves up
// to slot 1, while "Only" without a mask stays as "Only,". Name and mask are joined without
// quoting, so "a,b" and "\"q\"" become a,b,"q".
INSTANTIATE_TEST_SUITE_P(
    Packing, PackTest,
    ::testing::Values(
        PackCase{"rows2and5Only",
                 tenRows({{2, {"Two", "*.2"}}, {5, {"Five", "*.5"}}}),
                 {"Two,*.2", "Five,*.5", ",", ",", ",", ",", ",", ",", ",", ","}},
        PackCase{"nameWithEmptyMaskIsNameAndComma",
                 tenRows({{1, {"Only", ""}}}),
                 {"Only,", ",", ",", ",", ",", ",", ",", ",", ",", ","}},
        PackCase{"rowWithEmptyNameIsDroppedWhateverItsMask",
                 tenRows({{1, {"", "*.lost"}}, {3, {"Kept", "*.k"}}}),
                 {"Kept,*.k", ",", ",", ",", ",", ",", ",", ",", ",", ","}},
        PackCase{"allRowsEmpty", tenRows({}), kAllEmpty},
        PackCase{"allTenNamed",
                 {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"},
                  {"f", "6"}, {"g", "7"}, {"h", "8"}, {"i", "9"}, {"j", "10"}},
                 {"a,1", "b,2", "c,3", "d,4", "e,5", "f,6", "g,7", "h,8", "i,9", "j,10"}},
        PackCase{"nothingIsQuotedOrTrimmed",
                 tenRows({{4, {"two words", " *.a; *.b"}}, {9, {"a,b", "\"q\""}}}),
                 {"two words, *.a; *.b", "a,b,\"q\"", ",", ",", ",", ",", ",", ",", ",", ","}},
        PackCase{"shiftJisBytesAsTheyAre",
                 tenRows({{1, {"\x95\x5c" "\x83\x5c", "*.\x81\x7c"}}}),
                 {"\x95\x5c\x83\x5c,*.\x81\x7c", ",", ",", ",", ",", ",", ",", ",", ",", ","}}),
    [](const auto& generated) { return std::string(generated.param.name); });

// Clearing has to come first, since commas written afterwards would wipe the packed rows. Two
// named rows make 10 + 2 = 12 writes, and slots 3 to 10 keep their comma. The key was not set
// beforehand, so the last check shows that writePackedSlots sets it.
TEST_F(FiltersTest, PackingWritesAllTenCommasFirstThenTheNamedRows)
{
    RecordingRegIO regio;
    filters::writePackedSlots(regio, tenRows({{2, {"Two", "*.2"}}, {5, {"Five", "*.5"}}}));
    EXPECT_EQ(regio.writes, (std::vector<std::string>{"1=,", "2=,", "3=,", "4=,", "5=,", "6=,", "7=,", "8=,", "9=,",
                                                      "10=,", "1=Two,*.2", "2=Five,*.5"}));
    EXPECT_EQ(regio.Data_Key, "Sorafumi\\Filter");
}

struct SplitCase {
    const char* name;
    std::string text;
    Filter filter;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesNameAndMask)
{
    EXPECT_EQ(filters::splitSlot(GetParam().text), GetParam().filter);
}

// Blanks separate items just as commas do, and only the first two items count: "two words,*.w"
// gives "two" and "words", and the mask is lost. Blanks around a comma add no empty item. Quotes
// keep a blank inside an item, and a doubled quote within them stands for one.
INSTANTIATE_TEST_SUITE_P(
    ReadingBack, SplitTest,
    ::testing::Values(
        SplitCase{"nameAndMask", "Mail,*.eml;*.att", {"Mail", "*.eml;*.att"}},
        SplitCase{"emptySlot", ",", {"", ""}},
        SplitCase{"nameWithEmptyMask", "Only,", {"Only", ""}},
        SplitCase{"emptyNameWithMask", ",*.x", {"", "*.x"}},
        SplitCase{"nameWithBlankSplitsThere", "two words,*.w", {"two", "words"}},
        SplitCase{"nameWithCommaSplitsThere", "a,b,*.c", {"a", "b"}},
        SplitCase{"furtherItemsIgnored", "a,b,c,d", {"a", "b"}},
        SplitCase{"singleItemHasEmptyMask", "single", {"single", ""}},
        SplitCase{"onlyBlanksGiveNothing", "   ", {"", ""}},
        SplitCase{"emptyText", "", {"", ""}},
        SplitCase{"quotedItem", "\"a b\",\"x\"\"y\"", {"a b", "x\"y"}},
        SplitCase{"blanksAroundComma", "  a  ,  b  ", {"a", "b"}},
        SplitCase{"shiftJisTrailBytesAreNotSeparators", "\x95\x5c\x83\x5c,*.\x81\x7c", {"\x95\x5c\x83\x5c", "*.\x81\x7c"}}),
    [](const auto& generated) { return std::string(generated.param.name); });

// The whole round trip: slot 1 holds "two words,*.w", whose third item, the real mask, is dropped
// on reading.
TEST_F(FiltersTest, ANameWithABlankComesBackAsNameAndMask)
{
    TRegIO regio(nullptr);
    filters::writePackedSlots(regio, tenRows({{1, {"two words", "*.w"}}}));
    filters::setFilterKey(regio);
    EXPECT_EQ(filters::splitSlot(filters::readSlot(regio, 1)), (Filter{"two", "words"}));
}

// These names are the keys the slots are stored under, so a form such as "01" would miss the
// existing values. Two empty parts join to ",", the text of a cleared slot.
TEST(FilterSlotNames, AreDecimalWithoutLeadingZeros)
{
    EXPECT_EQ(filters::slotValueName(1), "1");
    EXPECT_EQ(filters::slotValueName(10), "10");
    EXPECT_EQ(filters::slotText({"n", "m"}), "n,m");
    EXPECT_EQ(filters::slotText({"", ""}), ",");
}

}  // namespace
