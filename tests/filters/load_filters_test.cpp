// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// LoadFilters against a filter box that records every assignment.

#include "filters/box_filter_text.h"
#include "filters_fixture.h"

using filters::BoxFilter;

namespace {

// Keeps the text it is given and records every assignment, equal or not:
// whether an equal text does anything is the real box's business.
class RecordingFilterBox : public filters::FilterBox {
public:
    // The starting text goes straight into text_ without being recorded, so an empty assignments
    // list means the code under test did not call setFilterText at all.
    explicit RecordingFilterBox(std::string text = std::string(filters::kDesignedBoxFilterText)) : text_(std::move(text)) {}
    std::string filterText() const override { return text_; }
    void setFilterText(const std::string& text) override
    {
        assignments.push_back(text);
        text_ = text;
    }
    std::vector<std::string> assignments;

private:
    std::string text_;
};

// A std::string copy, so that the tests can build expected texts with + from the designed text.
const std::string kDesigned(filters::kDesignedBoxFilterText);

// Reading has a side effect: the filter key exists afterwards, although slot 1 still has no value.
// A box in front of an empty store keeps its designed text.
TEST_F(FiltersTest, FreshRegistryAssignsNothingAndCreatesTheEmptyKey)
{
    TRegIO regio(nullptr);
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    EXPECT_TRUE(box.assignments.empty());
    EXPECT_EQ(box.filterText(), kDesigned);
    EXPECT_TRUE(filterKeyExists());
    EXPECT_EQ(slot(1), std::nullopt);
}

// Slot 1 replaces the designed text and each later named slot is appended to what the box then
// holds. Every assignment therefore carries the whole text so far, and the six "," slots add none:
// ten slots, four assignments.
TEST_F(FiltersTest, DefaultSetGivesFourEntriesInOrder)
{
    putSlots(kDefaultSlots);
    TRegIO regio(nullptr);
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    EXPECT_EQ(box.assignments, (std::vector<std::string>{
                                   "Mail" SJIS_FAIRU "|*.eml;*.att",
                                   "Mail" SJIS_FAIRU "|*.eml;*.att|ATT" SJIS_FAIRU "|*.att",
                                   "Mail" SJIS_FAIRU "|*.eml;*.att|ATT" SJIS_FAIRU "|*.att|TEXT" SJIS_FAIRU "|*.txt",
                                   "Mail" SJIS_FAIRU "|*.eml;*.att|ATT" SJIS_FAIRU "|*.att|TEXT" SJIS_FAIRU
                                   "|*.txt|\x91\x53\x82\xc4\x82\xcc" SJIS_FAIRU "|*.*",
                               }));
    EXPECT_EQ(filters::parseBoxFilterText(box.filterText()),
              (std::vector<BoxFilter>{{"Mail" SJIS_FAIRU, "*.eml;*.att"},
                                      {"ATT" SJIS_FAIRU, "*.att"},
                                      {"TEXT" SJIS_FAIRU, "*.txt"},
                                      {"\x91\x53\x82\xc4\x82\xcc" SJIS_FAIRU, "*.*"}}));
}

// Only a named slot 1 replaces the box's text. Here it has no name, so the others are appended to
// the designed text. Slot 4 (",Nameless") has a mask but no name and is dropped.
TEST_F(FiltersTest, SlotOneWithEmptyNameAppendsTheNamedSlotsToTheCurrentText)
{
    putSlots({",", "Two,*.2", ",", ",Nameless", "Five,", ",", ",", ",", ",", "Ten,*.10"});
    TRegIO regio(nullptr);
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    // "Five," has an empty mask, so its entry ends in a bar. The bar that joins the next entry
    // follows directly, which gives "Five||Ten".
    EXPECT_EQ(box.assignments, (std::vector<std::string>{kDesigned + "|Two|*.2", kDesigned + "|Two|*.2|Five|",
                                                         kDesigned + "|Two|*.2|Five||Ten|*.10"}));
    const auto entries = filters::parseBoxFilterText(box.filterText());
    // The designed text supplies the first five entries and the slots add three, so the new ones
    // sit at indexes 5 to 7.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[5], (BoxFilter{"Two", "*.2"}));
    EXPECT_EQ(entries[6], (BoxFilter{"Five", ""}));
    EXPECT_EQ(entries[7], (BoxFilter{"Ten", "*.10"}));
}

// The box starts with a text other than the designed one, so a reset to the designed text would
// show up here as well as a stray assignment.
TEST_F(FiltersTest, AllSlotsEmptyAssignsNothing)
{
    putSlots({",", ",", ",", ",", ",", ",", ",", ",", ",", ","});
    TRegIO regio(nullptr);
    RecordingFilterBox box("Old|*.o");
    filters::loadFilters(regio, box);
    EXPECT_TRUE(box.assignments.empty());
    EXPECT_EQ(box.filterText(), "Old|*.o");
}

// A missing value and an empty text count alike as no entry, and neither ends the loop: slot 6 is
// still reached across the gaps.
TEST_F(FiltersTest, EmptySlotsAfterTheFirstAreSkippedAndLaterOnesStillRead)
{
    putSlot(1, "One,*.1");
    putSlot(3, "");     // empty text
    putSlot(6, "Six,*.6");  // slots 2, 4, 5, 7.. are missing
    TRegIO regio(nullptr);
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    EXPECT_EQ(box.assignments, (std::vector<std::string>{"One|*.1", "One|*.1|Six|*.6"}));
}

// The bar after the name stays even when no mask follows, so that the text parses back into a name
// and mask pair.
TEST_F(FiltersTest, NameWithEmptyMaskBecomesAnEntryWithEmptyMask)
{
    putSlot(1, "Only,");
    TRegIO regio(nullptr);
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    EXPECT_EQ(box.assignments, std::vector<std::string>{"Only|"});
    EXPECT_EQ(filters::parseBoxFilterText(box.filterText()), (std::vector<BoxFilter>{{"Only", ""}}));
}

// A blank separates items just as a comma does: "two words" becomes the name "two" with the mask
// "words". "Single" has no second item and gets an empty mask, hence the double bar before "two".
TEST_F(FiltersTest, SlotWithASingleItemGivesAnEmptyMask)
{
    putSlot(1, "Single");
    putSlot(2, "two words");
    TRegIO regio(nullptr);
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    EXPECT_EQ(box.assignments, (std::vector<std::string>{"Single|", "Single||two|words"}));
}

// The starting text differs from the slot's entry in case alone. loadFilters makes no comparison
// of its own and passes the new text on.
TEST_F(FiltersTest, AssignmentsEqualToTheCurrentTextAreStillMadeTheBoxDecides)
{
    putSlot(1, "Mail,*.eml");
    TRegIO regio(nullptr);
    RecordingFilterBox box("MAIL|*.EML");
    filters::loadFilters(regio, box);
    EXPECT_EQ(box.assignments, std::vector<std::string>{"Mail|*.eml"});
}

TEST_F(FiltersTest, EachAppendReadsTheBoxsTextAnew)
{
    // A box that ignores a text equal without regard to case, as MaskCombo1 does:
    // the next append builds on what the box really holds.
    class CaseBlindBox : public RecordingFilterBox {
    public:
        using RecordingFilterBox::RecordingFilterBox;
        // Returning early leaves the base class's text_ untouched, so filterText() goes on giving
        // the old spelling. The prefix tells refused assignments from stored ones in the shared
        // list.
        void setFilterText(const std::string& text) override
        {
            const std::string current = filterText();
            const auto lower = [](std::string s) {
                // The cast to unsigned char is needed because std::tolower is undefined for
                // negative values, which bytes above 0x7f have where char is signed.
                for (char& c : s)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return s;
            };
            if (lower(current) == lower(text)) {
                assignments.push_back("(ignored) " + text);
                return;
            }
            RecordingFilterBox::setFilterText(text);
        }
    };
    putSlot(1, "mail,*.eml");
    putSlot(2, "b,*.b");
    TRegIO regio(nullptr);
    CaseBlindBox box("MAIL|*.EML");
    filters::loadFilters(regio, box);
    // The first assignment is refused and the box keeps "MAIL|*.EML". The second one starts with
    // the upper-case text, which shows that it was built from filterText() and not from a copy of
    // the text last assigned.
    EXPECT_EQ(box.assignments, (std::vector<std::string>{"(ignored) mail|*.eml", "MAIL|*.EML|b|*.b"}));
}

TEST_F(FiltersTest, LoadFiltersPointsTheMainWindowsRegIOAtTheFilterKey)
{
    putSlot(1, "One,*.1");
    TRegIO regio(nullptr);  // RegIO1 as the main window stores it
    // These values differ from the filter key's, so the checks below can tell that loadFilters set
    // them itself. The caller's object is changed and stays changed after the call.
    regio.Root_Key = 0;
    regio.Sub_Key = "Software";
    regio.Pgm_Key = "Kumoden";
    regio.Data_Key = "Sorafumi";
    RecordingFilterBox box;
    filters::loadFilters(regio, box);
    EXPECT_EQ(box.assignments, std::vector<std::string>{"One|*.1"});
    EXPECT_EQ(regio.Root_Key, platform::HKEY_CURRENT_USER);
    EXPECT_EQ(regio.Data_Key, "Sorafumi\\Filter");
}

}  // namespace
