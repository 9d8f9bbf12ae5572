// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The file browser of the main window: choosing a file, the two views, the
// filter box and its stored filters, and files dropped on the window.

#include "window_fixture.h"

#include "filters/filter_slots.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "support/locked_folder.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

using namespace window_test;

// Base of the browser tests and, through WindowFilters, of the filter tests. A test lays out files
// first, opens the window on them, then acts by mouse, by drop or by a direct call, and reads the
// result from the lists, Edit1, the editor, Print and the view items. Those are checked together
// because choosing, decoding, dropping and changing folder each leave a different combination of
// them behind.
class WindowBrowser : public WindowTest {
protected:
    // A shown window on the input folder with a few files in it.
    TForm1& openOnFiles()
    {
        // Made before the window opens, so the first listing already holds them and no test has to
        // wait for the list to catch up. The three suffixes give the filters something to tell
        // apart, and "c.txt" is the one that holds no mail.
        makeFile("a.eml", kJisMail);
        makeFile("b.eml", kJisMail);
        makeFile("c.txt", "plain");
        makeFile("d.att", kJisMail);
        return openShownWindow();
    }

    // Decodes `name` by a double click in the file list.
    void decodeByDoubleClick(TForm1& w, const QString& name)
    {
        doubleClickRow(*FileListBox1(w), rowOf(*FileListBox1(w), name));
        // An ASSERT in a helper leaves just the helper: the calling test runs on after a failure
        // here, already marked as failed.
        ASSERT_EQ(Edit1(w)->text(), name);
        ASSERT_FALSE(editorText().isEmpty());
    }

    // Sends the events straight to the window, so no child under the point has a say; dropOn()
    // below covers the controls. sendEvent returns after the event is handled, which lets the
    // event and its data live on the stack.
    void dropUrls(TForm1& w, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
    }
};

TEST_F(WindowBrowser, ClickChoosesDoubleClickDecodesWithAutomaticDetection)
{
    TForm1& w = openOnFiles();
    // The radio button and Print are first set to the opposite of what is expected, so the checks
    // below prove that the double click changed them.
    RadioSjis(w)->setChecked(true);
    PrintB1(w)->setEnabled(false);
    decodeByDoubleClick(w, "a.eml");
    EXPECT_TRUE(RadioAuto(w)->isChecked());
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(PrintB1(w)->isEnabled());
    EXPECT_TRUE(viewItemsEnabled());

    // A single click on another name chooses it without decoding: the old text goes and the view
    // items are disabled until something is decoded again.
    clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "b.eml"));
    EXPECT_EQ(Edit1(w)->text(), "b.eml");
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
    EXPECT_TRUE(PrintB1(w)->isEnabled()) << "choosing a file leaves Print alone";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowBrowser, DoubleClickOnAFileThatVanishedDoesNothing)
{
    TForm1& w = openOnFiles();
    // Removed with the window already open, so the row is still there to be double-clicked. The
    // lookup comes straight after the removal because the list drops the entry once it has
    // followed the folder.
    removeFile(path("b.eml"));
    doubleClickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "b.eml"));
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowBrowser, ChoosingAFilterRefillsTheFileListAndEmptiesTheEditor)
{
    TForm1& w = openOnFiles();
    EXPECT_EQ(itemTexts(*FileListBox1(w)), (QStringList{"a.eml", "b.eml", "c.txt", "d.att"}))
        << "the designed first filter is not applied until a filter is chosen";
    // Puts text in the editor, without which the check that choosing a filter empties it would
    // prove nothing.
    decodeByDoubleClick(w, "a.eml");

    const struct {
        int index;
        QStringList files;
    } cases[] = {
        {2, {"d.att"}},                    // Attﾌｧｲﾙ(*.att)
        {0, {"a.eml", "b.eml", "d.att"}},  // Mailﾌｧｲﾙ: *.att;*.eml
        {3, {"c.txt"}},
        {4, {"a.eml", "b.eml", "c.txt", "d.att"}},
    };
    for (const auto& c : cases) {
        // QComboBox reports a change of index and stays silent when given the index it already
        // has. Going to 2 first makes the later step to 0 a real change that applies the filter.
        MaskCombo1(w)->setCurrentIndex(c.index);
        EXPECT_EQ(itemTexts(*FileListBox1(w)), c.files) << c.index;
    }
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
}

TEST_F(WindowBrowser, OpeningAFolderDisablesPrint)
{
    makeFolder("sub");
    makeFile("sub/x.eml", kJisMail);
    TForm1& w = openOnFiles();
    decodeByDoubleClick(w, "a.eml");
    // Print has to be on here, or finding it disabled after the folder change would say nothing
    // about the change.
    ASSERT_TRUE(PrintB1(w)->isEnabled());
    // Called on the list directly, without a click: the effects on Print, the editor and the view
    // items hang on the folder changing, not on the mouse.
    DirectoryListBox1(w)->setDirectory(path("sub"));
    EXPECT_FALSE(PrintB1(w)->isEnabled());
    EXPECT_EQ(itemTexts(*FileListBox1(w)), QStringList{"x.eml"});
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
}

TEST_F(WindowBrowser, DroppedFilesOfOneFolderAreListedSorted)
{
    makeFolder("drop");
    const QString c = makeFile("drop/c.eml", kJisMail);
    const QString a = makeFile("drop/A.eml", kJisMail);
    const QString b = makeFile("drop/b.eml", kJisMail);
    TForm1& w = openOnFiles();
    decodeByDoubleClick(w, "a.eml");
    // Handed over as c, A, b, so a list kept in the order of the drop would fail the next check.
    w.HandleDroppedFiles({c, a, b});

    EXPECT_EQ(ListBox1(w)->names(), (QStringList{"A.eml", "b.eml", "c.eml"}));
    EXPECT_TRUE(w.inListView());
    EXPECT_TRUE(FileListBox1(w)->isHidden());
    EXPECT_TRUE(MaskCombo1(w)->isHidden());
    EXPECT_TRUE(MaskPanel(w)->isHidden());
    // A drop empties the editor yet leaves the view items enabled, unlike a click on a file, which
    // empties it and disables them.
    EXPECT_EQ(editorText(), "");
    EXPECT_EQ(Edit1(w)->text(), "a.eml") << "a drop does not choose a file";
    EXPECT_TRUE(viewItemsEnabled());
    EXPECT_EQ(w.currentFolder(), path("drop"));
    EXPECT_FALSE(PrintB1(w)->isEnabled()) << "the drop moved the folder";
}

TEST_F(WindowBrowser, DroppedFilesOfTwoFoldersLeaveTheLastOnesFolder)
{
    makeFolder("one");
    makeFolder("two");
    const QString x = makeFile("one/x.eml", kJisMail);
    const QString y = makeFile("two/y.eml", kJisMail);
    TForm1& w = openShownWindow();
    // The list keeps bare names, and a name is looked up in the current folder, which is that of
    // the last file. Row 0 therefore means two/x.eml, which does not exist, so its double click
    // decodes nothing and shows no message, while row 1 finds two/y.eml.
    w.HandleDroppedFiles({x, y});
    EXPECT_EQ(ListBox1(w)->names(), (QStringList{"x.eml", "y.eml"}));
    EXPECT_EQ(w.currentFolder(), path("two"));

    clickRow(*ListBox1(w), 0);
    EXPECT_EQ(Edit1(w)->text(), "x.eml");
    doubleClickRow(*ListBox1(w), 0);
    EXPECT_EQ(editorText(), "") << "x.eml is not in the current folder";
    EXPECT_TRUE(boxes().empty());

    doubleClickRow(*ListBox1(w), 1);
    EXPECT_EQ(editorText(), kJisMailText);
}

TEST_F(WindowBrowser, ListViewClicks)
{
    makeFolder("drop");
    const QString a = makeFile("drop/a.eml", kJisMail);
    const QString b = makeFile("drop/b.eml", kJisMail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({a, b});
    clickRow(*ListBox1(w), 0);
    // The code button decodes the file chosen by the click before it, which fills the editor and
    // enables Print for the steps that follow.
    SJISB(w)->click();
    ASSERT_TRUE(PrintB1(w)->isEnabled());
    ASSERT_FALSE(editorText().isEmpty());
    // Kept to compare with after the second click on the same row: choosing the current name again
    // must not throw the decoded text away.
    const QString decoded = editorText();

    clickRow(*ListBox1(w), 0);
    EXPECT_EQ(Edit1(w)->text(), "a.eml");
    EXPECT_EQ(editorText(), decoded) << "the same name changes nothing";
    EXPECT_TRUE(PrintB1(w)->isEnabled());
    EXPECT_TRUE(viewItemsEnabled());

    // A different name does reset: text, Print and view items all go. In the folder view a click
    // leaves Print as it was; here it disables it.
    clickRow(*ListBox1(w), 1);
    EXPECT_EQ(Edit1(w)->text(), "b.eml");
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(PrintB1(w)->isEnabled());
    EXPECT_FALSE(viewItemsEnabled());

    // A click in the directory list brings the folder view back and keeps the rest.
    clickRow(*DirectoryListBox1(w), 0);
    EXPECT_FALSE(w.inListView());
    EXPECT_FALSE(FileListBox1(w)->isHidden());
    EXPECT_FALSE(MaskCombo1(w)->isHidden());
    EXPECT_FALSE(MaskPanel(w)->isHidden());
    EXPECT_EQ(Edit1(w)->text(), "b.eml");
    // The dropped names outlive the switch of view; the list is just hidden, not cleared.
    EXPECT_EQ(ListBox1(w)->names(), (QStringList{"a.eml", "b.eml"}));
}

TEST_F(WindowBrowser, RealDropOfFileUrls)
{
    makeFolder("drop");
    makeFile("drop/b.eml", kJisMail);
    // The name holds raw bytes that are one Shift_JIS character but not valid UTF-8, so it
    // survives just where names are treated as bytes.
    makeFile("drop/\x82\xA0.eml", kJisMail);
    TForm1& w = openShownWindow();
    const QByteArray base = "file://" + QUrl::toPercentEncoding(folder(), "/") + "/drop/";
    dropUrls(w, {QUrl::fromEncoded(base + "b.eml"), QUrl::fromEncoded(base + "%82%A0.eml"),
                 QUrl(QStringLiteral("https://example.com/x.eml"))});
    ASSERT_EQ(ListBox1(w)->count(), 2) << "only local files count";
    EXPECT_TRUE(w.inListView());
    EXPECT_EQ(w.currentFolder(), path("drop"));

    // The expected name is made by path() and then cut after the folder, so it has the same form
    // as the listed one without spelling out how the bytes appear in a QString.
    const int shiftJisRow = ListBox1(w)->names().indexOf(path("drop/\x82\xA0.eml").mid(path("drop/").size()));
    // indexOf gives -1 for a missing name, which must not reach clickRow as a row.
    ASSERT_GE(shiftJisRow, 0) << ListBox1(w)->names().join(' ').toStdString();
    clickRow(*ListBox1(w), shiftJisRow);
    // Encoding the shown name has to give back the very bytes on disk, or the file could not be
    // opened by it.
    EXPECT_EQ(platform::encodeFileName(Edit1(w)->text()), QByteArray("\x82\xA0.eml"));
    JISB(w)->click();
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(boxes().empty());
}

// Drops `files` over `control` as Qt delivers a drop: to the control, or
// to the nearest widget above it that takes drops. The drop carries the
// files' URLs both as URLs and as text, as file managers send them. True
// when the drop was taken.
bool dropOn(QWidget* control, const QStringList& files)
{
    QList<QUrl> urls;
    QStringList texts;
    for (const QString& file : files) {
        urls << QUrl::fromLocalFile(file);
        texts << urls.back().toString();
    }
    QMimeData data;
    data.setUrls(urls);
    data.setText(texts.join('\n'));
    QWidget* target = control;
    // The window test comes first and ends the climb at the top level, so parentWidget() is never
    // asked for something above the window and target cannot become null.
    while (!target->isWindow() && !target->acceptDrops())
        target = target->parentWidget();
    if (!target->acceptDrops())
        return false;
    // The position is in the coordinates of the widget that receives the events, which may be an
    // ancestor of the control asked for.
    const QPoint at = target->rect().center();
    // Enter, move and drop go out in the order of a real drag, and a refusal at any step ends it,
    // as the user would then be unable to drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Files dropped on any control are listed as a drop on the window is, in
// either edit mode: the editor and the save-name field never take them as
// text.
TEST_F(WindowBrowser, FilesDroppedOnEveryControlAreListed)
{
    makeFolder("drop");
    const QString file = makeFile("drop/a.eml", kJisMail);
    TForm1& w = openShownWindow();
    // Scrolling controls are represented by their viewport, the widget that lies under the mouse
    // there. The mode is part of each row because the editor treats drops differently when it can
    // be typed into.
    const struct {
        const char* name;
        QWidget* control;
        bool editMode;
    } cases[] = {
        {"editor in edit mode", Memo1(w)->viewport(), true},
        {"editor read-only", Memo1(w)->viewport(), false},
        {"save-name field", ExitFileName(w), false},
        {"current-file field", Edit1(w), false},
        {"file list", FileListBox1(w)->viewport(), false},
        {"directory list", DirectoryListBox1(w)->viewport(), false},
        {"drive box", DriveComboBox1(w), false},
        {"filter box", MaskCombo1(w), false},
        {"code button", SJISB(w), true},
        {"input-code panel", Panel1(w), false},
        {"dropped-files list", ListBox1(w)->viewport(), true},
    };
    for (const auto& c : cases) {
        // The action toggles, so it is triggered just when the mode differs: the first row
        // switches edit mode on, the second switches it off, the third leaves it.
        if (EditE1(w)->isChecked() != c.editMode)
            EditE1(w)->trigger();
        // Each round starts with text in the editor and an empty list, so what is checked
        // afterwards comes from this drop and not from the one before.
        Memo1(w)->setPlainText(QStringLiteral("text before the drop"));
        ListBox1(w)->clear();
        EXPECT_TRUE(dropOn(c.control, {file})) << c.name;
        EXPECT_EQ(ListBox1(w)->names(), QStringList{"a.eml"}) << c.name;
        EXPECT_TRUE(w.inListView()) << c.name;
        EXPECT_EQ(w.currentFolder(), path("drop")) << c.name;
        EXPECT_EQ(editorText(), "") << c.name << ": emptied as by every drop, no URL typed in";
        // The save-name field still holds its "Dec"; a URL taken as text would show up here.
        EXPECT_EQ(ExitFileName(w)->text(), "Dec") << c.name;
        EXPECT_TRUE(viewItemsEnabled()) << c.name;
    }
    EXPECT_TRUE(boxes().empty());
}

// A drop of text (no files) is left to the control: the editor in edit
// mode takes it as text, as it always has.
TEST_F(WindowBrowser, DroppedTextIsLeftToTheEditor)
{
    TForm1& w = openShownWindow();
    EditE1(w)->trigger();
    QMimeData data;
    // Text without URLs, the one difference from the data dropOn() sends, is what makes this drop
    // the editor's own business.
    data.setText(QStringLiteral("typed"));
    QWidget* target = Memo1(w)->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(editorText(), "typed");
    // The dropped-files list staying empty shows that the window did not take the text for a file.
    EXPECT_EQ(ListBox1(w)->count(), 0);
}

// Started with a file, the window is in list view, where the filter box is
// hidden; back in folder view the box is as wide as the left pane at once.
TEST_F(WindowBrowser, FilterBoxIsAsWideAsTheLeftPaneAfterAStartWithAFile)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow(file);
    ASSERT_TRUE(w.inListView());
    clickRow(*DirectoryListBox1(w), 0);
    ASSERT_FALSE(w.inListView());
    (void)QTest::qWaitFor([&] { return MaskCombo1(w)->width() == LeftPanel(w)->width(); }, 1000);
    // The wait above ends as soon as the widths agree, and its result is dropped because these
    // checks report the actual widths if they never do.
    EXPECT_EQ(MaskPanel(w)->width(), LeftPanel(w)->width());
    EXPECT_EQ(MaskCombo1(w)->width(), MaskPanel(w)->width());
    EXPECT_EQ(DriveComboBox1(w)->width(), DrivePanel(w)->width());
    EXPECT_EQ(Edit1(w)->width(), EditPanel(w)->width());
}

TEST_F(WindowBrowser, LongDroppedPathIsKeptWhole)
{
    // Folder and file name, at 200 and 124 bytes, each fit the usual limit of 255 for one name,
    // but the path is at least 200 + 1 + 124 = 325 bytes, so a path cut at 255 would lose the
    // file.
    const QByteArray longFolder(200, 'f');
    const QByteArray longName = QByteArray(120, 'n') + ".eml";
    makeFolder(longFolder);
    const QString file = makeFile(longFolder + '/' + longName, kJisMail);
    // Checks the premise of the test: the whole path really is longer than 255 bytes.
    ASSERT_GT(platform::encodeFileName(file).size(), 255);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({file});
    ASSERT_EQ(ListBox1(w)->names(), QStringList{QString::fromLatin1(longName)});
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    EXPECT_EQ(editorText(), kJisMailText);
}

TEST_F(WindowBrowser, ShiftJisNameInTheFileList)
{
    makeFile("\x82\xA0.eml", kJisMail);
    TForm1& w = openShownWindow();
    // The single file in the folder makes row 0 certain, so the name need not be looked up.
    ASSERT_EQ(FileListBox1(w)->count(), 1);
    clickRow(*FileListBox1(w), 0);
    EXPECT_EQ(platform::encodeFileName(Edit1(w)->text()), QByteArray("\x82\xA0.eml"));
    JISB(w)->click();
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(boxes().empty());
}

// The folder the directory list highlights: the one bare names count from
// and batch files are saved in.
QString highlightedFolder(const TDirectoryListBox& list)
{
    // With no selection or several, the result is an empty string, which then fails the comparison
    // with the current folder instead of picking some item.
    const QList<QListWidgetItem*> items = list.selectedItems();
    return items.size() == 1 ? items[0]->data(TDirectoryListBox::PathRole).toString() : QString();
}

TEST_F(WindowBrowser, AfterAFolderThatCannotBeOpenedTheHighlightIsWhereFilesAreSaved)
{
    ASSERT_EQ(::chmod(platform::encodeFileName(folder()).constData(), 0755), 0);
    const QString locked = makeFolder("locked");
    TForm1& w = openOnFiles();
    // Chooses a file up front, so that the batch save at the end has something to decode.
    clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "a.eml"));
    TDirectoryListBox& folders = *DirectoryListBox1(w);
    const int row = rowOf(folders, "locked");
    {
        // The inner block limits the lock to the double click; the lock object is gone before the
        // folder is examined and written to.
        LockedFolder lock(platform::encodeFileName(locked));
        // Without a working lock the folder would simply open and no message would appear, so the
        // test stops here.
        ASSERT_TRUE(lock.locked());
        doubleClickRow(folders, row);
    }
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("フォルダを開けません｡\r\n") + locked});
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(highlightedFolder(folders), w.currentFolder());
    // The current row, where the keyboard stands, must go back along with the selection. value(0)
    // gives null for an empty selection, where an index would be out of range.
    EXPECT_EQ(folders.currentRow(), folders.row(folders.selectedItems().value(0)));

    AutoDecSave(w)->click();
    // Ties the highlight to its effect: the batch file has to lie in the folder the list shows as
    // selected.
    EXPECT_TRUE(QFileInfo::exists(highlightedFolder(folders) + QStringLiteral("/Dec0001.txt")));
}

TEST_F(WindowBrowser, AClickBesideTheFolderListsItemsReturnsToFolderView)
{
    makeFolder("drop");
    const QString a = makeFile("drop/a.eml", kJisMail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({a});
    ASSERT_TRUE(w.inListView());
    TDirectoryListBox& folders = *DirectoryListBox1(w);
    // Five pixels above the lower edge of the viewport, below the last item as long as the list is
    // short; the next line makes sure of that.
    const QPoint beside(10, folders.viewport()->height() - 5);
    ASSERT_FALSE(folders.indexAt(beside).isValid()) << "the list has room below its items";
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_FALSE(w.inListView());
    EXPECT_EQ(highlightedFolder(folders), w.currentFolder());
    EXPECT_EQ(ListBox1(w)->names(), QStringList{"a.eml"});
}

// Generous: the file list follows within a second, and a loaded machine may
// take longer; how fast it follows is measured in bench/.
constexpr int kFollowWaitMs = 5000;

// Files made, removed or renamed by someone else come and go in the file
// list; the current file, its decoded text and the selection stay.
TEST_F(WindowBrowser, TheFileListFollowsTheFolderAndKeepsTheCurrentFile)
{
    TForm1& w = openOnFiles();
    decodeByDoubleClick(w, "b.eml");
    // What must survive every step: the chosen name, the selected row, the decoded text, the view
    // items and Print. The label tells which step broke it.
    const auto stays = [&](const char* what) {
        EXPECT_EQ(Edit1(w)->text(), "b.eml") << what;
        EXPECT_EQ(FileListBox1(w)->fileName(), path("b.eml")) << what;
        EXPECT_EQ(editorText(), kJisMailText) << what;
        EXPECT_TRUE(viewItemsEnabled()) << what;
        EXPECT_TRUE(PrintB1(w)->isEnabled()) << what;
    };
    // The steps build on each other and cannot be reordered: new.eml from the first is what the
    // third renames, and a.eml is missing from the second on. Renamed to 0.eml it moves from the
    // end of the list to the front.
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList files;
    } steps[] = {
        {"created", [&] { makeFile("new.eml", kJisMail); }, {"a.eml", "b.eml", "c.txt", "d.att", "new.eml"}},
        {"removed", [&] { removeFile(path("a.eml")); }, {"b.eml", "c.txt", "d.att", "new.eml"}},
        {"renamed",
         [&] { ASSERT_EQ(std::rename(platform::encodeFileName(path("new.eml")).constData(),
                                     platform::encodeFileName(path("0.eml")).constData()), 0); },
         {"0.eml", "b.eml", "c.txt", "d.att"}},
    };
    for (const auto& step : steps) {
        step.change();
        // The wait runs the event loop, without which the window could not notice the change, and
        // returns as soon as the list matches.
        EXPECT_TRUE(QTest::qWaitFor([&] { return itemTexts(*FileListBox1(w)) == step.files; }, kFollowWaitMs))
            << step.what << ": " << itemTexts(*FileListBox1(w)).join(' ').toStdString();
        stays(step.what);
    }
    JISB(w)->click();
    EXPECT_EQ(editorText(), kJisMailText) << "b.eml is still the file the commands decode";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowBrowser, FilesSavedIntoTheFolderAppearInTheFileList)
{
    TForm1& w = openOnFiles();
    decodeByDoubleClick(w, "a.eml");
    // Saved by the window itself this time; the list has to pick up its own program's files as it
    // does those of others.
    ASSERT_TRUE(w.SaveEditorText(path("saved.txt")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(*FileListBox1(w), "saved.txt") >= 0; }, kFollowWaitMs));

    AutoDecSave(w)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(*FileListBox1(w), "Dec0001.txt") >= 0; }, kFollowWaitMs));
    // Two refills have happened by now, and the selection is still on the decoded file.
    EXPECT_EQ(FileListBox1(w)->fileName(), path("a.eml"));
    EXPECT_EQ(editorText(), kJisMailText);
}

TEST_F(WindowBrowser, TheDroppedFilesListDoesNotFollowTheFolder)
{
    makeFolder("drop");
    const QString a = makeFile("drop/a.eml", kJisMail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({a});
    // One file is added and the dropped one removed, so the two lists must end up with nothing in
    // common: b.eml in the file list, a.eml in the dropped list.
    makeFile("drop/b.eml", kJisMail);
    removeFile(a);
    EXPECT_TRUE(QTest::qWaitFor([&] { return itemTexts(*FileListBox1(w)) == QStringList{"b.eml"}; }, kFollowWaitMs))
        << "the hidden file list follows";
    // Meaningful because of the wait before it: the file list has already reacted to the change,
    // so the dropped list had its chance to do so too.
    EXPECT_EQ(ListBox1(w)->names(), QStringList{"a.eml"});
    EXPECT_TRUE(w.inListView());
}

class WindowFilters : public WindowBrowser {
protected:
    // The form is modal, so trigger() does not return until it is closed. The click on the button
    // is therefore handed over to be made while the form is open, and the result tells the caller
    // whether the run worked.
    bool runMask1(TForm1& w, QPushButton* button)
    {
        return runModal(
            filterForm_, [&] { Mask1(w)->trigger(); }, [] {}, [button] { button->click(); });
    }
};

TEST_F(WindowFilters, OkOnAFreshStoreLoadsTheDefaultSet)
{
    TForm1& w = openOnFiles();
    ASSERT_TRUE(runMask1(w, filterForm_.Button1));
    // Four entries replace the five of the designed list, so the count alone shows that the box
    // was refilled.
    ASSERT_EQ(MaskCombo1(w)->count(), 4);
    EXPECT_EQ(MaskCombo1(w)->itemText(0), "Mailﾌｧｲﾙ");
    EXPECT_EQ(MaskCombo1(w)->itemText(1), "ATTﾌｧｲﾙ");
    EXPECT_EQ(MaskCombo1(w)->itemText(2), "TEXTﾌｧｲﾙ");
    EXPECT_EQ(MaskCombo1(w)->itemText(3), "全てのﾌｧｲﾙ");
    EXPECT_EQ(MaskCombo1(w)->currentIndex(), 0);
    // OK applies the first filter at once, unlike a fresh start, where the list shows all files
    // until a filter is chosen.
    EXPECT_EQ(FileListBox1(w)->mask(), "*.eml;*.att");
    EXPECT_EQ(itemTexts(*FileListBox1(w)), (QStringList{"a.eml", "b.eml", "d.att"}));

    // The first window is closed before the next opens, so the second one can know the filters
    // just from the store.
    closeWindow();
    TForm1& again = openWindow();
    EXPECT_EQ(MaskCombo1(again)->count(), 4) << "the stored filters are loaded at start";
    EXPECT_EQ(FileListBox1(again)->mask(), "*.eml;*.att");
}

TEST_F(WindowFilters, CancelWritesTheDefaultsButKeepsTheDesignedList)
{
    TForm1& w = openOnFiles();
    ASSERT_TRUE(runMask1(w, filterForm_.Button2));
    EXPECT_EQ(MaskCombo1(w)->count(), 5);
    // The mask still lets everything through: Cancel neither refills the box nor applies a filter.
    EXPECT_EQ(FileListBox1(w)->mask(), "*.*");
    // Reads the store directly, since the window gives no sign that the defaults were written.
    TRegIO regIO(nullptr);
    filters::setFilterKey(regIO);
    // A slot holds name and mask in one string, split by the first comma, in code page bytes;
    // slots count from 1.
    EXPECT_EQ(filters::readSlot(regIO, 1), platform::toCodePage(QStringLiteral("Mailﾌｧｲﾙ,*.eml;*.att")));
    // The default set fills four slots; the fifth is stored as a lone comma, an empty name with an
    // empty mask.
    EXPECT_EQ(filters::readSlot(regIO, 5), ",");
}

}  // namespace
