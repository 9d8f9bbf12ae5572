// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filter_text.h"
#include "tfiltercombobox.h"

#include "platform/code_page.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Checks the filter box: its text in the "name|mask|name|mask" form, the entries built from it and
// the mask of the selected entry. The filter text is a byte string in the Japanese code page,
// which sjis makes from Unicode, while the entries are compared as Unicode. Assigning a text with
// setFilter rebuilds the entries and signals once, unless it equals the present one under
// browser::sameFilterText.
std::string sjis(const QString& text)
{
    return platform::toCodePage(text);
}

// "Mailﾌｧｲﾙ|*.att;*.eml|Emlﾌｧｲﾙ(*.eml)|*.eml|Attﾌｧｲﾙ(*.att)|*.att|ﾃｷｽﾄ ﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*"
const std::string designedBytes =
    "Mail\xCC\xA7\xB2\xD9|*.att;*.eml|Eml\xCC\xA7\xB2\xD9(*.eml)|*.eml|Att\xCC\xA7\xB2\xD9(*.att)|*.att|"
    "\xC3\xB7\xBD\xC4 \xCC\xA7\xB2\xD9(*.txt)|*.txt|\x82\xB7\x82\xD7\x82\xC4\x82\xCC\xCC\xA7\xB2\xD9(*.*)|*.*";

TEST(FilterTextTest, TheBoxStartsWithTheDesignedText)
{
    TFilterComboBox box;
    EXPECT_EQ(box.filter(), designedBytes);
    EXPECT_EQ(box.count(), 5);
}

TEST(FilterTextTest, SameTextIgnoresTheCaseOfAsciiLettersOnly)
{
    EXPECT_TRUE(browser::sameFilterText("Mail|*.EML", "mail|*.eml"));
    EXPECT_FALSE(browser::sameFilterText("Mail|*.eml", "Mail|*.em"));
    // "ア" (0x83 0x41) and "ャ" (0x83 0x61): trail bytes "A" and "a" are not letters
    EXPECT_FALSE(browser::sameFilterText("\x83\x41|*.a", "\x83\x61|*.a"));
}

QStringList entryTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

TEST(FilterBoxTest, StartsWithTheFiveDesignedFiltersAndTheFirstSelected)
{
    TFilterComboBox box;
    EXPECT_EQ(box.filter(), designedBytes);
    EXPECT_EQ(entryTexts(box), (QStringList{"Mailﾌｧｲﾙ", "Emlﾌｧｲﾙ(*.eml)", "Attﾌｧｲﾙ(*.att)", "ﾃｷｽﾄ ﾌｧｲﾙ(*.txt)",
                                            "すべてのﾌｧｲﾙ(*.*)"}));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.mask(), "*.att;*.eml");
}

TEST(FilterBoxTest, AssigningATextRebuildsSelectsTheFirstAndSignalsOnce)
{
    TFilterComboBox box;
    // Moves off the first entry, so that index 0 further down shows that setFilter reset the
    // selection. The spy is made after this call, which would otherwise be counted too.
    box.setCurrentIndex(3);
    QSignalSpy changed(&box, &TFilterComboBox::changed);

    const std::string text = sjis(QStringLiteral("ﾒｰﾙ|*.eml|全部|*.*"));
    box.setFilter(text);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.filter(), text);
    EXPECT_EQ(entryTexts(box), (QStringList{"ﾒｰﾙ", "全部"}));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.mask(), "*.eml");
}

TEST(FilterBoxTest, ATextEqualButForCaseChangesNothing)
{
    TFilterComboBox box;
    box.setFilter("Mail|*.EML|All|*.*");
    box.setCurrentIndex(1);
    QSignalSpy changed(&box, &TFilterComboBox::changed);

    box.setFilter("MAIL|*.eml|all|*.*");
    EXPECT_EQ(changed.count(), 0);
    // The old spelling stays as well: a text taken as equal is not stored, so "*.EML" does not
    // become "*.eml", and the second entry remains selected.
    EXPECT_EQ(box.filter(), "Mail|*.EML|All|*.*");
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST(FilterBoxTest, MaskOfTheSelectedTheLastOrAll)
{
    TFilterComboBox box;
    box.setFilter("Mail|*.eml|Text|*.txt|Att|*.att");
    QSignalSpy changed(&box, &TFilterComboBox::changed);
    box.setCurrentIndex(1);  // as when the user picks an entry
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.mask(), "*.txt");

    // With nothing selected the mask is that of the last entry, "*.att", not of the first or of
    // the one selected before.
    box.setCurrentIndex(-1);
    EXPECT_EQ(box.mask(), "*.att");

    // An empty text differs from the present one, so it does rebuild: no entry is left to take a
    // mask from, and the mask falls back to "*.*".
    box.setFilter("");
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.mask(), "*.*");
}

}  // namespace
