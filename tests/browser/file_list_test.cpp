// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "browser_fixture.h"
#include "tdirectorylistbox.h"
#include "tfilelistbox.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using browser_test::BrowserTest;

// Runs TFileListBox over a folder of files, links and a subfolder, checking what it lists, when it
// signals and which file it reports. Most expectations follow from the sorted rows, which begin
// with A.att, a.eml and b.eml. The signal tests attach their spies after the first fill, so that
// only later changes are counted. The last test links a TDirectoryListBox and checks that the two
// lists move together.
QStringList itemTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

class FileListTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        for (const char* name : {"b.eml", "A.att", "c.EML", "a.eml", "notes.txt", "README", ".hidden.eml"})
            makeFile(name);
        // Named like a mail file, so that leaving it out must come from its being a folder and not
        // from the mask.
        makeFolder("sub.eml");
        makeFile("sub.eml/inner.eml");
        // A relative target is resolved from the link's own folder, so this link reaches "b.eml"
        // in the tree. The next one names a file that is not there and stays broken.
        ASSERT_EQ(::symlink("b.eml", bytesOf("link.eml").constData()), 0);
        ASSERT_EQ(::symlink("missing", bytesOf("broken.eml").constData()), 0);
    }
};

TEST_F(FileListTest, ListsTheMatchingFilesOfItsFolderSortedWithoutRegardToCase)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    EXPECT_EQ(list.directory(), root());
    // folders, hidden files and broken links are left out; a link to a file counts
    EXPECT_EQ(itemTexts(list), (QStringList{"A.att", "a.eml", "b.eml", "c.EML", "link.eml", "notes.txt", "README"}));

    list.setMask(QStringLiteral("*.eml;*.att"));
    EXPECT_EQ(itemTexts(list), (QStringList{"A.att", "a.eml", "b.eml", "c.EML", "link.eml"}));
    list.setMask(QStringLiteral("*.txt"));
    EXPECT_EQ(itemTexts(list), (QStringList{"notes.txt"}));
    EXPECT_EQ(list.mask(), QStringLiteral("*.txt"));
}

TEST_F(FileListTest, FillingAnewEmitsChangedOnceAndOnlyWhenSomethingChanged)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    QSignalSpy changed(&list, &TFileListBox::changed);
    QSignalSpy selection(&list, &TFileListBox::selectionClicked);

    list.setMask(QStringLiteral("*.eml"));
    EXPECT_EQ(changed.count(), 1);
    list.setMask(QStringLiteral("*.eml"));  // the same mask: no refill
    EXPECT_EQ(changed.count(), 1);
    // The trailing slash makes no other folder, so there is no refill.
    list.setDirectory(root() + QStringLiteral("/"));  // the same folder
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(list.setDirectory(path("sub.eml")));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(itemTexts(list), QStringList{"inner.eml"});
    // An explicit reload signals even though the folder's contents are the same, which brings the
    // count from 2 to 3.
    list.reload();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(selection.count(), 0);  // a refill is no selection by the user
}

TEST_F(FileListTest, FileNameIsTheFocusedItemOnlyWhileItIsSelected)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    EXPECT_EQ(list.fileName(), QString());

    QSignalSpy changed(&list, &TFileListBox::changed);
    list.setCurrentRow(2);  // b.eml, focused and selected
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.fileName(), root() + QStringLiteral("/b.eml"));

    // a multiple selection from which the focused item was taken away
    list.item(0)->setSelected(true);
    // Now A.att is selected while b.eml has the focus without being selected. The file name is
    // empty then; it does not fall back to the other selected item.
    list.item(2)->setSelected(false);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.fileName(), QString());
}

TEST_F(FileListTest, KeyboardAndMouseSelectionSignalSelectionClicked)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.show();
    QSignalSpy selection(&list, &TFileListBox::selectionClicked);
    QSignalSpy doubleClicked(&list, &TFileListBox::fileDoubleClicked);

    // Row 1 is a.eml. Shift and Down then extend the selection to b.eml and take the focus along,
    // so two items are selected and the file name is that of b.eml.
    const QRect second = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(list.fileName(), root() + QStringLiteral("/a.eml"));
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(list.selectedItems().size(), 2);
    EXPECT_EQ(list.fileName(), root() + QStringLiteral("/b.eml"));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(doubleClicked.count(), 1);
}

// The rows keep the designed height, and grow with a font whose lines are
// taller, so that a larger list font never cuts the names off.
TEST_F(FileListTest, RowsAreAsTallAsTheLinesOfTheListFont)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.show();
    ASSERT_GE(list.count(), 2);
    // The designed height is a lower bound, as the font in use may already need more.
    EXPECT_GE(list.visualItemRect(list.item(0)).height(), list.itemHeight());

    QFont large = list.font();
    large.setPointSize(28);
    list.setFont(large);
    // Lets pending layout work finish, so that the rectangles are measured with the new font.
    QCoreApplication::processEvents();
    const QRect first = list.visualItemRect(list.item(0));
    const QRect second = list.visualItemRect(list.item(1));
    EXPECT_GE(first.height(), QFontMetrics(large).height());
    // QRect::bottom() is top + height - 1, so rows that touch differ by one here; a smaller top
    // would mean that they overlap.
    EXPECT_GE(second.top(), first.bottom());
}

TEST_F(FileListTest, AFolderThatCannotBeShownLeavesTheListAsItWas)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    const QStringList before = itemTexts(list);
    QSignalSpy changed(&list, &TFileListBox::changed);

    EXPECT_FALSE(list.setDirectory(path("no such folder")));
    // This path exists but is a file, and is refused just as the missing one is.
    EXPECT_FALSE(list.setDirectory(path("a.eml")));
    EXPECT_TRUE(list.setDirectory(QString()));  // an empty folder part moves nothing
    EXPECT_EQ(list.directory(), root());
    EXPECT_EQ(itemTexts(list), before);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FileListTest, PointedAtAFolderItMovesTheLinkedDirectoryListThere)
{
    TDirectoryListBox folders;
    TFileListBox files;
    // Linked before either list has a folder, so the move to the root below fills both.
    folders.setFileList(&files);
    ASSERT_TRUE(folders.setDirectory(root()));
    QSignalSpy filesChanged(&files, &TFileListBox::changed);
    QSignalSpy folderChanged(&folders, &TDirectoryListBox::directoryChanged);
    // Two spies would count the signals but not show which came first across the two objects; one
    // shared list does.
    QStringList order;
    QObject::connect(&files, &TFileListBox::changed, [&] { order.append("files"); });
    QObject::connect(&folders, &TDirectoryListBox::directoryChanged, [&] { order.append("folders"); });

    // The slash at the end is dropped: both lists report the folder without it.
    ASSERT_TRUE(files.setDirectory(path("sub.eml/")));
    EXPECT_EQ(folders.directory(), path("sub.eml"));
    EXPECT_EQ(files.directory(), path("sub.eml"));
    EXPECT_EQ(itemTexts(files), QStringList{"inner.eml"});
    // Whoever handles directoryChanged therefore finds the file list already showing the new
    // folder.
    EXPECT_EQ(order, (QStringList{"files", "folders"}));  // refilled first, then the folder change

    ASSERT_TRUE(files.setDirectory(path("sub.eml")));  // already there: nothing happens
    EXPECT_EQ(filesChanged.count(), 1);
    EXPECT_EQ(folderChanged.count(), 1);

    // The failure comes back through the file list's own result, and the linked directory list
    // stays where it was.
    EXPECT_FALSE(files.setDirectory(path("missing")));
    EXPECT_EQ(folders.directory(), path("sub.eml"));
}

}  // namespace
