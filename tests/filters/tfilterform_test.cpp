// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The dialog TFilterForm on the offscreen platform, and Mask1Click's helper.
// With SORAFUMI_FILTERFORM_SCREENSHOT=<file.png> set, the Screenshot test saves
// a picture of the dialog there.

#include "filters/box_filter_text.h"
#include "filters/filter_command.h"
#include "filters/tfilterform.h"
#include "filters_fixture.h"
#include "platform/code_page.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

// The in-place editor of the current cell, once it is there.
QLineEdit* openEditor(FilterGrid& grid)
{
    // Waits up to 100 times 10 ms, about a second. qWait runs the event loop, without which an
    // editor opened by a queued event could not appear. Callers must check for null.
    for (int i = 0; i < 100; ++i) {
        if (auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex())))
            return editor;
        QTest::qWait(10);
    }
    return nullptr;
}

// Cells hold Unicode while the slots hold Shift JIS bytes, so expected cell texts written as bytes
// go through this first.
QString q(const std::string& shiftJis)
{
    return platform::fromCodePage(shiftJis);
}

class FilterFormTest : public FiltersTest {
protected:
    // ASSERT_TRUE needs a function returning void. A failure here leaves this helper but not the
    // calling test, which runs on.
    void showForm()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Rows 1..10 of a grid column.
    std::vector<QString> column(int col) const
    {
        std::vector<QString> cells;
        // Row 0 is the fixed title row, so index 0 of the result is grid row 1.
        for (int r = 1; r <= 10; ++r)
            cells.push_back(form.StringGrid1->cell(col, r));
        return cells;
    }

    static std::vector<QString> numbers() { return {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}; }

    // The temporary home is a member of the base class, so it is set up before the form is
    // constructed and outlives it. The form therefore does not touch the user's own settings.
    TFilterForm form;
};

TEST_F(FilterFormTest, IsLaidOutAsThePartSays)
{
    showForm();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("フィルタの設定"));
    EXPECT_EQ(form.size(), QSize(331, 275));
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(form.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form.font().pixelSize(), 16);

    FilterGrid& grid = *form.StringGrid1;
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("   フィルタ名"));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("   フィルタ"));
    EXPECT_EQ(grid.gridColumnWidth(0), 25);
    EXPECT_EQ(grid.gridColumnWidth(1), 150);
    EXPECT_EQ(grid.gridColumnWidth(2), 150);
    EXPECT_EQ(grid.horizontalHeader()->height(), 20);
    // The table's own rows count from 0 and leave out the title row, whereas cell() counts the
    // title row as row 0. Table row 9 is thus grid row 10.
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(grid.rowHeight(r), 20) << r;
    // The fixed row and the fixed column are the table's headers, which rowCount() and
    // columnCount() leave out, hence the + 1 on both.
    EXPECT_EQ(grid.rowCount() + 1, FilterGrid::kRowCount);
    EXPECT_EQ(grid.columnCount() + 1, FilterGrid::kColumnCount);
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_TRUE(grid.verticalHeader()->sectionsMovable());
    // Everything fits: the last row and column end inside the viewport.
    EXPECT_LE(grid.rowViewportPosition(9) + grid.rowHeight(9), grid.viewport()->height());
    EXPECT_LE(grid.columnViewportPosition(1) + grid.columnWidth(1), grid.viewport()->width());

    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 275 - 41, 331, 41));
    // The panel takes the bottom 41 pixels and the grid the remaining 234. The title row and ten
    // rows of 20 pixels need 220 of these.
    EXPECT_EQ(grid.geometry(), QRect(0, 0, 331, 275 - 41));
    EXPECT_EQ(form.Button1->geometry(), QRect(61, 8, 75, 25));
    EXPECT_EQ(form.Button1->text(), "OK");
    EXPECT_EQ(form.Button2->geometry(), QRect(181, 8, 75, 25));
    EXPECT_EQ(form.Button2->text(), "Cancel");

    EXPECT_EQ(form.RegIO1->Sub_Key, "Software\\Kumoden");
    EXPECT_EQ(form.RegIO1->Root_Key, 0);
    EXPECT_EQ(form.RegIO2->Data_Key, "Sorafumi\\Filter") << "FormCreate pointed RegIO2 at the filter key";
}

TEST_F(FilterFormTest, IsCentredOnTheScreen)
{
    showForm();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of tolerance, because the centre of a rectangle with an even side falls between
    // two pixels and is rounded.
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 1);
    // Moving the dialog away before the second showing makes sure that the position is worked out
    // again and not merely kept.
    form.move(10, 10);
    form.hide();
    showForm();
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 1) << "at every showing";
}

TEST_F(FilterFormTest, ShowsTheStoredSlots)
{
    putSlots(kDefaultSlots);
    showForm();
    // Rows of empty slots are numbered too: the number tells the position, not whether a filter is
    // there.
    EXPECT_EQ(column(0), numbers());
    EXPECT_EQ(column(1), (std::vector<QString>{q("Mail" SJIS_FAIRU), q("ATT" SJIS_FAIRU), q("TEXT" SJIS_FAIRU),
                                               QStringLiteral("全てのﾌｧｲﾙ"), "", "", "", "", "", ""}));
    EXPECT_EQ(column(2), (std::vector<QString>{"*.eml;*.att", "*.att", "*.txt", "*.*", "", "", "", "", "", ""}));
}

// With no slot values stored, showing the form fills in neither texts nor numbers, though it does
// create the key. A vector of ten default QStrings compares equal to ten empty cells.
TEST_F(FilterFormTest, FreshRegistryLeavesTheRowsAsTheyWereAndUnnumbered)
{
    showForm();
    EXPECT_EQ(column(0), std::vector<QString>(10));
    EXPECT_EQ(column(1), std::vector<QString>(10));
    EXPECT_TRUE(filterKeyExists());
}

TEST_F(FilterFormTest, EditedCellsAreSavedPackedOnOk)
{
    putSlots(kDefaultSlots);
    showForm();
    FilterGrid& grid = *form.StringGrid1;
    // Clears the rows by hand so that only the texts entered below can reach the slots.
    for (int r = 1; r <= 10; ++r) {
        grid.setCell(1, r, "");
        grid.setCell(2, r, "");
    }
    // Row 2 typed in through the in-place editor, row 5 set directly.
    grid.setFocus();
    // setCurrentCell takes row before column, both from 0 without the headers, while cell() and
    // setCell() take column first and count the headers. (1, 0) here is the cell that cell(1, 2)
    // reads.
    grid.setCurrentCell(1, 0);
    QLineEdit* editor = openEditor(grid);
    ASSERT_NE(editor, nullptr) << "the editor is always shown";
    QTest::keyClicks(editor, "Two");
    EXPECT_EQ(grid.cell(1, 2), "Two") << "the editor writes into the cell as it goes";
    QTest::keyClick(editor, Qt::Key_Tab);
    // The editor is fetched again because the current cell has changed, and the old pointer
    // belongs to the cell just left.
    editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid.currentColumn(), 1) << "Tab moved to the mask";
    QTest::keyClicks(editor, "*.2");
    // The second byte of this name in Shift JIS is 0x5c, the same as an ASCII backslash. It must
    // reach the store unchanged, as the expected bytes below show.
    grid.setCell(1, 5, QStringLiteral("表示"));
    grid.setCell(2, 5, "*.5");
    grid.setCell(2, 7, "*.dropped");  // a mask without a name

    // The spy has to be connected before the click, since it counts only the signals sent after
    // its construction.
    QSignalSpy accepted(&form, &QDialog::accepted);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // Named rows move up without gaps: rows 2 and 5 end in slots 1 and 2. Row 7 has a mask but no
    // name and is lost, and the slots left over are written as ",".
    EXPECT_EQ(allSlots(), expected({"Two,*.2", "\x95\x5c\x8e\xa6,*.5", ",", ",", ",", ",", ",", ",", ",", ","}));
}

// Loading and saving must be inverse for the default set, including the Shift JIS names and the
// "," of the empty slots.
TEST_F(FilterFormTest, OkWithoutEditingStoresTheDefaultsAgain)
{
    putSlots(kDefaultSlots);
    showForm();
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));
}

// Edits live in the grid until OK. One changes a filled row and one fills an empty row, so a write
// of either would show in the slots.
TEST_F(FilterFormTest, CancelWritesNothing)
{
    putSlots(kDefaultSlots);
    showForm();
    form.StringGrid1->setCell(1, 1, "Changed");
    form.StringGrid1->setCell(1, 6, "New");
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));
}

TEST_F(FilterFormTest, EscapeAndClosingCountAsCancel)
{
    putSlots(kDefaultSlots);
    showForm();
    form.StringGrid1->setCell(1, 1, "Changed");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Shown again so that close() acts on a visible dialog. The edit made above is still unsaved,
    // and the final check covers both ways out.
    showForm();
    form.close();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));
}

// The dialog has no minimise command: a window manager that minimises it
// all the same sees it come back, still open, since the main window waits
// for it.
TEST_F(FilterFormTest, AMinimisedDialogComesBack)
{
    putSlots(kDefaultSlots);
    showForm();
    form.setWindowState(Qt::WindowMinimized);
    // Allows up to 50 times 10 ms for the window state to change back, which needs the event loop
    // to run.
    for (int i = 0; i < 50 && form.isMinimized(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible()) << "still open";
}

TEST_F(FilterFormTest, EnterInTheGridDoesNotCloseTheDialog)
{
    putSlots(kDefaultSlots);
    showForm();
    form.StringGrid1->setFocus();
    form.StringGrid1->setCurrentCell(0, 0);
    QLineEdit* editor = openEditor(*form.StringGrid1);
    ASSERT_NE(editor, nullptr);
    // Return is tried twice, first in the in-place editor and then in the grid itself. A QDialog
    // normally answers an unhandled Return by pressing its default button, so both have to keep
    // the key from reaching it.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.StringGrid1, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FilterFormTest, RowMovedFromThreeToTheTopIsStoredInSlotOne)
{
    putSlots(kDefaultSlots);
    showForm();
    FilterGrid& grid = *form.StringGrid1;
    QHeaderView& rowHeader = *grid.verticalHeader();
    // A drag of row 3's fixed cell ends in this call of the header.
    rowHeader.moveSection(2, 0);
    EXPECT_EQ(column(0), (std::vector<QString>{"3", "1", "2", "4", "5", "6", "7", "8", "9", "10"}))
        << "the number moves with its row until the mouse is released";
    EXPECT_EQ(column(1)[0], q("TEXT" SJIS_FAIRU));
    EXPECT_EQ(column(1)[1], q("Mail" SJIS_FAIRU));
    // The header must not be left with a reordered view. The cells themselves have moved and the
    // mapping is back to identity, so code that reads the rows by index sees them in screen order.
    for (int visual = 0; visual < 10; ++visual)
        EXPECT_EQ(rowHeader.logicalIndex(visual), visual) << "the screen order is the table's order";

    // The release is what renumbers the rows, since moveSection alone left 3, 1, 2 in the number
    // column.
    QTest::mouseRelease(rowHeader.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(column(0), numbers());

    form.Button1->click();
    // Slots follow the new row order: the old row 3 comes first, rows 1 and 2 move down by one,
    // and row 4 onwards stay put.
    EXPECT_EQ(allSlots(), expected({"TEXT" SJIS_FAIRU ",*.txt", "Mail" SJIS_FAIRU ",*.eml;*.att",
                                    "ATT" SJIS_FAIRU ",*.att", kDefaultSlots[3], ",", ",", ",", ",", ",", ","}));
}

TEST_F(FilterFormTest, RowDraggedDownWithTheMouse)
{
    putSlots(kDefaultSlots);
    showForm();
    FilterGrid& grid = *form.StringGrid1;
    QWidget* header = grid.verticalHeader()->viewport();
    // Takes a grid row from 1 and gives a point in the header's viewport. Adding 10 reaches the
    // middle of a row 20 pixels high.
    const auto rowCentre = [&](int row) { return QPoint(10, grid.rowViewportPosition(row - 1) + 10); };
    // Drag row 1 by its number cell to the lower half of row 3.
    QTest::mousePress(header, Qt::LeftButton, {}, rowCentre(1));
    // Moves in small steps, as a real drag does, because a header starts moving a section only
    // once the pointer has travelled some way. With the rows at 0, 20 and 40, y runs from 12 to 52
    // and the release is at 55, past the middle of row 3.
    for (int y = rowCentre(1).y() + 2; y <= rowCentre(3).y() + 5; y += 4)
        QTest::mouseMove(header, QPoint(10, y));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(10, rowCentre(3).y() + 5));
    EXPECT_EQ(column(0), numbers());
    // Dropped below the middle of row 3, the old row 1 lands third and the two rows it passed move
    // up.
    EXPECT_EQ(column(1)[0], q("ATT" SJIS_FAIRU));
    EXPECT_EQ(column(1)[1], q("TEXT" SJIS_FAIRU));
    EXPECT_EQ(column(1)[2], q("Mail" SJIS_FAIRU));
    EXPECT_EQ(column(2)[2], "*.eml;*.att");
}

// Renumbering does not depend on the button or on a drag: a right click on the cells and a left
// click on the column titles both restore 1 to 10.
TEST_F(FilterFormTest, MouseUpAnywhereOverTheGridRenumbers)
{
    showForm();
    FilterGrid& grid = *form.StringGrid1;
    EXPECT_EQ(column(0), std::vector<QString>(10));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(200, 100));
    EXPECT_EQ(column(0), numbers());
    // Spoils one number, so that the second click has something to repair.
    grid.setCell(0, 4, "x");
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(column(0), numbers());
}

// Cancel does not clear the grid, and a showing without stored slots does not touch the rows, so
// unsaved edits are seen again.
TEST_F(FilterFormTest, GridKeepsItsEditsBetweenShowingsWhenTheSlotsAreEmpty)
{
    showForm();
    form.StringGrid1->setCell(1, 3, "Kept");
    form.StringGrid1->setCell(2, 3, "*.k");
    form.Button2->click();
    showForm();
    EXPECT_EQ(form.StringGrid1->cell(1, 3), "Kept");
    EXPECT_EQ(form.StringGrid1->cell(2, 3), "*.k");
    EXPECT_EQ(form.StringGrid1->cell(1, 0), QStringLiteral("   フィルタ名"));
}

// Slots holding text win over edits left in the grid. Row 1 goes back to its stored name, while
// row 6 keeps the unsaved one.
TEST_F(FilterFormTest, StoredSlotsOverwriteTheRowsAtTheNextShowing)
{
    putSlots(kDefaultSlots);
    showForm();
    form.StringGrid1->setCell(1, 1, "Edited");
    form.StringGrid1->setCell(1, 6, "Edited too");
    form.Button2->click();
    putSlot(6, "");  // an empty slot leaves its row alone
    showForm();
    EXPECT_EQ(form.StringGrid1->cell(1, 1), q("Mail" SJIS_FAIRU));
    EXPECT_EQ(form.StringGrid1->cell(1, 6), "Edited too");
}

TEST_F(FilterFormTest, ANameWithABlankComesBackSplit)
{
    putSlots(kDefaultSlots);
    showForm();
    form.StringGrid1->setCell(1, 1, "two words");
    form.StringGrid1->setCell(2, 1, "*.w");
    form.Button1->click();
    // The value is stored with its blank. The split comes at the next loading, which takes "two
    // words,*.w" as three items: the first two become name and mask, and "*.w" no longer shows.
    EXPECT_EQ(slot(1), "two words,*.w");
    showForm();
    EXPECT_EQ(form.StringGrid1->cell(1, 1), "two");
    EXPECT_EQ(form.StringGrid1->cell(2, 1), "words");
}

// A value without a comma is taken whole as the name, and the mask cell is left empty.
TEST_F(FilterFormTest, SlotWithASingleItemShowsAnEmptyMask)
{
    putSlot(1, "Single");
    showForm();
    EXPECT_EQ(form.StringGrid1->cell(0, 1), "1");
    EXPECT_EQ(form.StringGrid1->cell(1, 1), "Single");
    EXPECT_EQ(form.StringGrid1->cell(2, 1), "");
}

// Mask1Click's helper: the dialog is run with exec(), answered by a timer.
class Mask1ClickTest : public FilterFormTest {
protected:
    bool runAndClick(QPushButton* button)
    {
        // Queued before the dialog runs, because runFilterDialog does not return until the dialog
        // is answered. The click is delivered once the dialog's event loop is running.
        QTimer::singleShot(0, button, [button] { button->click(); });
        TRegIO regio(nullptr);
        return filters::runFilterDialog(regio, form);
    }
};

// The defaults are written apart from the OK button, so Cancel returns false but does not take
// them back.
TEST_F(Mask1ClickTest, FreshRegistryCancelLeavesTheDefaultsWritten)
{
    EXPECT_FALSE(runAndClick(form.Button2));
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));
}

TEST_F(Mask1ClickTest, FreshRegistryOkGivesTheBoxFourEntries)
{
    EXPECT_TRUE(runAndClick(form.Button1));
    EXPECT_EQ(allSlots(), expected(kDefaultSlots));

    // A minimal box that stores whatever it is given, enough to follow the slots from the dialog
    // through loadFilters into parsed entries.
    class Box : public filters::FilterBox {
    public:
        std::string filterText() const override { return text; }
        void setFilterText(const std::string& t) override { text = t; }
        std::string text{filters::kDesignedBoxFilterText};
    } box;
    TRegIO regio(nullptr);
    filters::loadFilters(regio, box);
    const auto entries = filters::parseBoxFilterText(box.text);
    // Four entries and no more: the named slot 1 replaced the designed text instead of adding to
    // it.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Mail" SJIS_FAIRU);
    EXPECT_EQ(entries[3].name, "\x91\x53\x82\xc4\x82\xcc" SJIS_FAIRU);
}

// Slots already stored are kept, even with a single filter among them. Slot 2 stays "," and does
// not get the second default.
TEST_F(Mask1ClickTest, StoredSlotsAreNotReplacedByTheDefaults)
{
    putSlots({"Mine,*.m", ",", ",", ",", ",", ",", ",", ",", ",", ","});
    EXPECT_FALSE(runAndClick(form.Button2));
    EXPECT_EQ(slot(1), "Mine,*.m");
    EXPECT_EQ(slot(2), ",");
}

TEST_F(FilterFormTest, Screenshot)
{
    const char* file = std::getenv("SORAFUMI_FILTERFORM_SCREENSHOT");
    if (!file)
        GTEST_SKIP() << "set SORAFUMI_FILTERFORM_SCREENSHOT to a .png path";
    putSlots(kDefaultSlots);
    // Adds a longer name in full-width characters, converted to Shift JIS first because putSlot
    // stores the bytes as they are.
    putSlot(5, platform::toCodePage(QStringLiteral("表示するファイル,*.htm;*.html")));
    showForm();
    form.StringGrid1->setCurrentCell(1, 1);
    // Gives the window time to paint and to open the editor of the chosen cell before it is
    // grabbed.
    QTest::qWait(200);
    EXPECT_TRUE(form.grab().save(QString::fromLocal8Bit(file)));
    // An optional wait in milliseconds keeps the dialog on the screen after the picture is saved.
    if (const char* wait = std::getenv("SORAFUMI_FILTERFORM_WAIT_MS"))
        QTest::qWait(std::atoi(wait));
}

}  // namespace
