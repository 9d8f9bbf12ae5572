// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "browser_fixture.h"
#include "folder_access.h"
#include "list_item_delegate.h"
#include "path_parts.h"
#include "tdirectorylistbox.h"
#include "tfilelistbox.h"

#include "platform/code_page.h"
#include "platform/prompter.h"
#include "platform/scripted_prompter.h"
#include "support/locked_folder.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>

namespace {

using browser_test::BrowserTest;

// Runs TDirectoryListBox over a real folder tree and checks the rows it builds, the moves it makes
// or refuses, and what mouse and keys do to its highlight. Expectations are stated as paths, read
// back from the items' roles, because row numbers depend on how deep the temporary root lies. A
// successful setDirectory() also moves the working folder, which the whole process shares; the
// browser fixture puts it back. Tests that provoke an error install a scripted prompter first, so
// that the message box is recorded.
struct Row {
    QString label;
    QString path;
    int depth;
};

QList<Row> rowsOf(const TDirectoryListBox& list)
{
    QList<Row> rows;
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        rows.append({item->text(), item->data(TDirectoryListBox::PathRole).toString(),
                     item->data(browser::ListItemDelegate::DepthRole).toInt()});
    }
    return rows;
}

// Compares with the stored path exactly, so callers pass the spelling the list keeps, such as
// path("mail") without a trailing slash. The result is -1 for a path that is not listed, and has
// to be checked before it is used as a row.
int rowOf(const TDirectoryListBox& list, const QString& path)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->data(TDirectoryListBox::PathRole).toString() == path)
            return i;
    }
    return -1;
}

// Adds one folder of each kind the list has to deal with: with a file in it, empty, hidden and
// without access.
class DirectoryListTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        for (const char* name : {"mail", "Archive", "beta", ".config", "locked"})
            makeFolder(name);
        makeFile("mail/a.eml");
        makeFile("plain.txt");
        // Comes last because mode 0 shuts out an ordinary user. Root is not held back by mode
        // bits, so tests that need the refusal use LockedFolder instead.
        ASSERT_EQ(::chmod(bytesOf("locked").constData(), 0), 0);
    }
    // Gives access back before the base destructor empties the tree, since an ordinary user could
    // not open the folder to remove it. It runs after a failed assertion too.
    void TearDown() override { ::chmod(bytesOf("locked").constData(), 0755); }
};

TEST_F(DirectoryListTest, ShowsTheFoldersFromTheRootDownThenTheSubfolders)
{
    TDirectoryListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    const QList<Row> rows = rowsOf(list);
    const QList<browser::FolderLevel> levels = browser::foldersFromRoot(root());
    ASSERT_EQ(rows.size(), levels.size() + 4);  // hidden ".config" left out, the file too

    // For a root of /tmp/abc the levels are "/", "/tmp" and "/tmp/abc" at depths 0, 1 and 2. Row 2
    // is then the current one, and the subfolders start at row 3, all with depth 3.
    for (qsizetype i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(rows[i].path, levels[i].path);
        EXPECT_EQ(rows[i].depth, i);
    }
    EXPECT_EQ(rows.first().label, QStringLiteral("/"));
    EXPECT_EQ(list.currentRow(), levels.size() - 1);  // the current folder is the focused item

    const qsizetype sub = levels.size();
    EXPECT_EQ(rows[sub].label, QStringLiteral("Archive"));
    EXPECT_EQ(rows[sub + 1].label, QStringLiteral("beta"));
    EXPECT_EQ(rows[sub + 2].label, QStringLiteral("locked"));  // listed though it cannot be entered
    EXPECT_EQ(rows[sub + 3].label, QStringLiteral("mail"));
    EXPECT_EQ(rows[sub + 3].path, root() + QStringLiteral("/mail"));
    EXPECT_EQ(rows[sub + 3].depth, levels.size());
}

TEST_F(DirectoryListTest, MovingMakesTheFolderTheWorkingFolderAndSignalsOnce)
{
    TDirectoryListBox list;
    QSignalSpy changed(&list, &TDirectoryListBox::directoryChanged);
    ASSERT_TRUE(list.setDirectory(path("mail")));
    EXPECT_EQ(list.directory(), path("mail"));
    EXPECT_EQ(browser::currentWorkingFolder(), path("mail"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), path("mail"));

    ASSERT_TRUE(list.setDirectory(QStringLiteral("..")));  // relative to the folder shown
    EXPECT_EQ(list.directory(), root());
    // The folder is already shown, so the call succeeds without a signal: "mail" made the count 1,
    // ".." made it 2, and it stays 2.
    ASSERT_TRUE(list.setDirectory(root()));
    EXPECT_EQ(changed.count(), 2);
}

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores.
struct FailureCase {
    const char* name;
    const char* relative;
    bool locked;  // entered while locked for root too (LockedFolder)
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from BrowserTest.
class DirectoryListFailureTest : public DirectoryListTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DirectoryListFailureTest, AFolderThatCannotBeEnteredLeavesEverythingWhereItWas)
{
    const FailureCase& c = GetParam();
    // QTemporaryDir opens its folder to the owner alone. With 0755 any refusal below comes from
    // the case's own path, not from the tree's root.
    ASSERT_EQ(::chmod(bytesOf("").constData(), 0755), 0);
    TDirectoryListBox list;
    TFileListBox files;
    list.setFileList(&files);
    ASSERT_TRUE(list.setDirectory(root()));
    const int rows = list.count();
    // Both spies start after the successful move to the root, so a count of 0 speaks for the
    // failed move alone.
    QSignalSpy changed(&list, &TDirectoryListBox::directoryChanged);
    QSignalSpy filesChanged(&files, &TFileListBox::changed);

    {
        // The optional takes the lock only for the case that asks for it, yet holds it to the end
        // of the block. Access is back before the state is compared.
        std::optional<LockedFolder> locked;
        if (c.locked) {
            locked.emplace(bytesOf(c.relative));
            ASSERT_TRUE(locked->locked());
        }
        EXPECT_FALSE(list.setDirectory(path(c.relative)));
    }
    // The shown folder, the working folder, the rows and the linked file list have to agree
    // afterwards. A move that changed one of them before noticing the failure would show up here.
    EXPECT_EQ(list.directory(), root());
    EXPECT_EQ(browser::currentWorkingFolder(), root());
    EXPECT_EQ(list.count(), rows);
    EXPECT_EQ(files.directory(), root());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(filesChanged.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, DirectoryListFailureTest,
                         ::testing::Values(FailureCase{"Missing", "gone", false}, FailureCase{"AFile", "plain.txt", false},
                                           FailureCase{"Unreadable", "locked", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DirectoryListTest, OpeningAnItemThatCannotBeEnteredShowsAnErrorAndStays)
{
    TDirectoryListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.show();
    // Removed after it was listed: the same for root and any other user.
    makeFolder("vanishing");
    // The folder was made after the list was filled, so only a refill gives it a row.
    list.reload();
    const int row = rowOf(list, path("vanishing"));
    ASSERT_GE(row, 0);
    ASSERT_EQ(::rmdir(bytesOf("vanishing").constData()), 0);

    platform::ScriptedPrompter prompter;
    platform::PrompterInstallation installed(prompter);
    // Moving the focus opens nothing; the Return key does, and by then the folder is gone.
    list.setCurrentRow(row);
    QTest::keyClick(&list, Qt::Key_Return);

    EXPECT_EQ(list.directory(), root());
    ASSERT_EQ(prompter.messageBoxes().size(), 1u);
    const platform::MessageBoxCall& box = prompter.messageBoxes()[0];
    EXPECT_EQ(box.caption, "Sorafumi");
    EXPECT_EQ(box.flags, platform::MB_ICONERROR);
    EXPECT_EQ(box.text, QStringLiteral("フォルダを開けません｡\r\n") + path("vanishing"));
}

// The paths of the highlighted (selected) items, one a line.
std::string highlighted(const TDirectoryListBox& list)
{
    // One string checks both which items are selected and how many: no selection gives an empty
    // string, and two items give a line break that no single expected path has.
    QStringList paths;
    for (const QListWidgetItem* item : list.selectedItems())
        paths.append(item->data(TDirectoryListBox::PathRole).toString());
    return paths.join(QLatin1Char('\n')).toStdString();
}

// Whatever the user does in the list, the highlight marks the folder
// shown: the folder that names count from and files are saved in.
TEST_F(DirectoryListTest, TheHighlightIsAlwaysTheFolderShown)
{
    ASSERT_EQ(::chmod(bytesOf("").constData(), 0755), 0);
    // Undoes the mode 0 from SetUp, so that the folder is closed only while the last step holds
    // its LockedFolder.
    ASSERT_EQ(::chmod(bytesOf("locked").constData(), 0755), 0);
    TDirectoryListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.resize(300, 600);  // room below the items
    list.show();
    // The clicks aim at item rectangles, which need the window shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    platform::ScriptedPrompter prompter;
    platform::PrompterInstallation installed(prompter);
    QSignalSpy clicked(&list, &TDirectoryListBox::clickedByUser);
    // Looks the row up at each call, because a move refills the list and shifts the rows. The
    // folder must be listed at that moment.
    const auto centreOf = [&](const QString& folder) { return list.visualItemRect(list.item(rowOf(list, folder))).center(); };
    const auto doubleClick = [&](const QString& folder) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(folder));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(folder));
    };

    const struct {
        const char* what;
        std::function<void()> act;
        // Each step must leave the root shown and highlighted, since the next one starts from
        // there. A count of -1 means that the number of clicks is not checked.
        int clicks;  // clickedByUser emitted
    } steps[] = {
        {"click on a subfolder", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(path("mail"))); }, 1},
        {"key up", [&] { QTest::keyClick(&list, Qt::Key_Up); }, 1},
        {"control click on the folder shown",
         [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(root())); }, 1},
        {"click beside the items",
         [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, list.viewport()->height() - 5)); }, 1},
        {"double click on a folder that cannot be entered",
         [&] {
             // Held until the step ends, so it covers the whole double click. A failed ASSERT here
             // leaves only the lambda, not the test.
             LockedFolder locked(bytesOf("locked"));
             ASSERT_TRUE(locked.locked());
             doubleClick(path("locked"));
         },
         -1},
    };
    for (const auto& step : steps) {
        const qsizetype before = clicked.count();
        step.act();
        EXPECT_EQ(list.directory(), root()) << step.what;
        EXPECT_EQ(highlighted(list), root().toStdString()) << step.what;
        if (step.clicks >= 0) {
            EXPECT_EQ(clicked.count() - before, step.clicks) << step.what;
        }
    }
    // One box for all the steps together: only the double click tried to open a folder.
    ASSERT_EQ(prompter.messageBoxes().size(), 1u);
    EXPECT_EQ(prompter.messageBoxes()[0].text, QStringLiteral("フォルダを開けません｡\r\n") + path("locked"));
    EXPECT_EQ(list.currentRow(), rowOf(list, root())) << "the focus is back on the folder shown";

    doubleClick(path("mail"));
    EXPECT_EQ(list.directory(), path("mail"));
    EXPECT_EQ(highlighted(list), path("mail").toStdString());
}

TEST_F(DirectoryListTest, DoubleClickAndEnterOpenAndKeyMovesCountAsClicks)
{
    TDirectoryListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.show();
    QSignalSpy clicked(&list, &TDirectoryListBox::clickedByUser);

    const int mail = rowOf(list, path("mail"));
    // Taken before the folder opens, while the row of "mail" still exists in this place.
    const QPoint centre = list.visualItemRect(list.item(mail)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.directory(), root());  // a click alone does not open
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(list.directory(), path("mail"));

    const int clicks = static_cast<int>(clicked.count());
    // "mail" has no subfolders, so it is the last row and has the focus; the row above it is its
    // parent, the tree's root.
    QTest::keyClick(&list, Qt::Key_Up);  // to the tree's root folder level
    EXPECT_EQ(clicked.count(), clicks + 1);
    QTest::keyClick(&list, Qt::Key_Enter);
    EXPECT_EQ(list.directory(), root());
}

TEST_F(DirectoryListTest, TheLinkedFileListAlwaysShowsTheListsFolder)
{
    TDirectoryListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    TFileListBox files;
    list.setFileList(&files);  // linking refills the file list from the list's folder
    EXPECT_EQ(files.directory(), root());
    // Only "plain.txt" counts, as everything else directly under the root is a folder.
    EXPECT_EQ(files.count(), 1);
    EXPECT_EQ(files.directoryList(), &list);

    QSignalSpy filesChanged(&files, &TFileListBox::changed);
    ASSERT_TRUE(list.setDirectory(path("mail")));
    EXPECT_EQ(files.directory(), path("mail"));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.item(0)->text(), QStringLiteral("a.eml"));
    EXPECT_EQ(filesChanged.count(), 1);
}

}  // namespace
