// The file browser of the main window: choosing a file, the two views, the
// filter box and its stored filters, and files dropped on the window.

#include "window_fixture.h"

#include "filters/filter_slots.h"
#include "mainwindow/browser/tdrivecombobox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

using namespace window_test;

// Drives the file browser of a real window and checks what each action leaves behind: the listed
// names, the name in Edit1, the editor text and which commands are enabled. A test first writes
// its input files, then opens the window, then clicks, chooses a filter or drops files, in that
// order where the folder view must list them. Drops reach the window either through
// HandleDroppedFiles directly or as Qt drag events built here. Later steps in a test build on the
// state the earlier ones left, so their order matters. The derived fixture near the end adds the
// filter dialog and the stored filters.
class WindowBrowser : public WindowTest {
protected:
    // A shown window on the input folder with a few files in it.
    TForm1& openOnFiles()
    {
        makeFile("a.eml", kJisMail);
        makeFile("b.eml", kJisMail);
        makeFile("c.txt", "plain");
        makeFile("d.att", kJisMail);
        return openShownWindow();
    }

    // Decodes `name` by a double click in the file list.
    void decodeByDoubleClick(TForm1& w, const QString& name)
    {
        // The name has to be listed under the filter in force, since rowOf gives -1 for a name it
        // does not find.
        doubleClickRow(*w.FileListBox1, rowOf(*w.FileListBox1, name));
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(w.Edit1->text(), name);
        ASSERT_FALSE(editorText().isEmpty());
    }

    // Sends the events to the window itself, without looking for a control under the point.
    // sendEvent handles each event before it returns, so the local QMimeData lives long enough for
    // both.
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
    // Both settings are the opposite of what is expected below, so the checks for Auto and Print
    // can pass only if the double click changed them.
    w.RadioSjis->setChecked(true);
    w.PrintB1->setEnabled(false);
    decodeByDoubleClick(w, "a.eml");
    EXPECT_TRUE(w.RadioAuto->isChecked());
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(w.PrintB1->isEnabled());
    EXPECT_TRUE(viewItemsEnabled());

    // A single click only chooses: the text of a.eml goes and the view items are disabled, but
    // nothing of b.eml is decoded.
    clickRow(*w.FileListBox1, rowOf(*w.FileListBox1, "b.eml"));
    EXPECT_EQ(w.Edit1->text(), "b.eml");
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
    EXPECT_TRUE(w.PrintB1->isEnabled()) << "choosing a file leaves Print alone";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowBrowser, DoubleClickOnAFileThatVanishedDoesNothing)
{
    TForm1& w = openOnFiles();
    // The file goes after the window has listed it, so the double click lands on a row whose file
    // no longer exists.
    removeFile(path("b.eml"));
    doubleClickRow(*w.FileListBox1, rowOf(*w.FileListBox1, "b.eml"));
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowBrowser, ChoosingAFilterRefillsTheFileListAndEmptiesTheEditor)
{
    TForm1& w = openOnFiles();
    EXPECT_EQ(itemTexts(*w.FileListBox1), (QStringList{"a.eml", "b.eml", "c.txt", "d.att"}))
        << "the designed first filter is not applied until a filter is chosen";
    decodeByDoubleClick(w, "a.eml");

    // Index 2 cuts the list to one file and index 0 then shows three, so each choice must read the
    // folder again rather than narrow what is listed. Beginning with 2 also makes the later 0 a
    // real change of index, without which a combo box sends no change signal.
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
        w.MaskCombo1->setCurrentIndex(c.index);
        EXPECT_EQ(itemTexts(*w.FileListBox1), c.files) << c.index;
    }
    // The double click before the loop filled the editor, so an empty one here is the work of the
    // filter choices.
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(viewItemsEnabled());
}

TEST_F(WindowBrowser, OpeningAFolderDisablesPrint)
{
    // The folder has to be made first, as makeFile creates the file but not the folders above it.
    makeFolder("sub");
    makeFile("sub/x.eml", kJisMail);
    TForm1& w = openOnFiles();
    decodeByDoubleClick(w, "a.eml");
    ASSERT_TRUE(w.PrintB1->isEnabled());
    // The double click has enabled Print and filled the editor, so the change of folder has
    // something to undo.
    w.DirectoryListBox1->setDirectory(path("sub"));
    EXPECT_FALSE(w.PrintB1->isEnabled());
    EXPECT_EQ(itemTexts(*w.FileListBox1), QStringList{"x.eml"});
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
    // The files go in as c, A, b and must come out as A, b, c. Sorting by character code and
    // sorting without regard to case both give this order.
    w.HandleDroppedFiles({c, a, b});

    EXPECT_EQ(w.ListBox1->names(), (QStringList{"A.eml", "b.eml", "c.eml"}));
    EXPECT_TRUE(w.inListView());
    EXPECT_TRUE(w.FileListBox1->isHidden());
    EXPECT_TRUE(w.MaskCombo1->isHidden());
    EXPECT_TRUE(w.MaskPanel->isHidden());
    EXPECT_EQ(editorText(), "");
    EXPECT_EQ(w.Edit1->text(), "a.eml") << "a drop does not choose a file";
    // A drop enables the view items although the editor is empty, whereas choosing a single file
    // disables them.
    EXPECT_TRUE(viewItemsEnabled());
    EXPECT_EQ(w.currentFolder(), path("drop"));
    EXPECT_FALSE(w.PrintB1->isEnabled()) << "the drop moved the folder";
}

TEST_F(WindowBrowser, DroppedFilesOfTwoFoldersLeaveTheLastOnesFolder)
{
    makeFolder("one");
    makeFolder("two");
    const QString x = makeFile("one/x.eml", kJisMail);
    const QString y = makeFile("two/y.eml", kJisMail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({x, y});
    EXPECT_EQ(w.ListBox1->names(), (QStringList{"x.eml", "y.eml"}));
    EXPECT_EQ(w.currentFolder(), path("two"));

    // x.eml sorts before y.eml, so row 0 is the file from folder one and row 1 the file from
    // folder two, which is now the current folder.
    clickRow(*w.ListBox1, 0);
    EXPECT_EQ(w.Edit1->text(), "x.eml");
    // The list shows bare names and the decode looks in the current folder, so this tries
    // two/x.eml. That file does not exist, and the attempt ends without text and without a
    // message.
    doubleClickRow(*w.ListBox1, 0);
    EXPECT_EQ(editorText(), "") << "x.eml is not in the current folder";
    EXPECT_TRUE(boxes().empty());

    doubleClickRow(*w.ListBox1, 1);
    EXPECT_EQ(editorText(), kJisMailText);
}

TEST_F(WindowBrowser, ListViewClicks)
{
    makeFolder("drop");
    const QString a = makeFile("drop/a.eml", kJisMail);
    const QString b = makeFile("drop/b.eml", kJisMail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({a, b});
    clickRow(*w.ListBox1, 0);
    w.SJISB->click();
    ASSERT_TRUE(w.PrintB1->isEnabled());
    ASSERT_FALSE(editorText().isEmpty());
    // The mail is in JIS but was read as Shift JIS, so the text is not kJisMailText. Keeping what
    // the editor shows lets the next click be compared with it.
    const QString decoded = editorText();

    clickRow(*w.ListBox1, 0);
    EXPECT_EQ(w.Edit1->text(), "a.eml");
    EXPECT_EQ(editorText(), decoded) << "the same name changes nothing";
    EXPECT_TRUE(w.PrintB1->isEnabled());
    EXPECT_TRUE(viewItemsEnabled());

    // Another name clears the decoded state, and in list view this includes Print, which a click
    // in the folder view's file list leaves enabled.
    clickRow(*w.ListBox1, 1);
    EXPECT_EQ(w.Edit1->text(), "b.eml");
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(w.PrintB1->isEnabled());
    EXPECT_FALSE(viewItemsEnabled());

    // A click in the directory list brings the folder view back and keeps the rest.
    clickRow(*w.DirectoryListBox1, 0);
    EXPECT_FALSE(w.inListView());
    EXPECT_FALSE(w.FileListBox1->isHidden());
    EXPECT_FALSE(w.MaskCombo1->isHidden());
    EXPECT_FALSE(w.MaskPanel->isHidden());
    EXPECT_EQ(w.Edit1->text(), "b.eml");
    // The dropped names stay in the list even though the folder view has taken its place.
    EXPECT_EQ(w.ListBox1->names(), (QStringList{"a.eml", "b.eml"}));
}

TEST_F(WindowBrowser, RealDropOfFileUrls)
{
    makeFolder("drop");
    makeFile("drop/b.eml", kJisMail);
    // The bytes 82 A0 are one Shift JIS character and are not valid UTF-8, so this name tests that
    // file names are carried as bytes.
    makeFile("drop/\x82\xA0.eml", kJisMail);
    TForm1& w = openShownWindow();
    // The URLs are put together in encoded form because QUrl would turn a name given as text into
    // UTF-8 and lose the bytes 82 A0. The slash is exempt from the encoding so that the folder
    // path keeps its parts.
    const QByteArray base = "file://" + QUrl::toPercentEncoding(folder(), "/") + "/drop/";
    dropUrls(w, {QUrl::fromEncoded(base + "b.eml"), QUrl::fromEncoded(base + "%82%A0.eml"),
                 QUrl(QStringLiteral("https://example.com/x.eml"))});
    ASSERT_EQ(w.ListBox1->count(), 2) << "only local files count";
    EXPECT_TRUE(w.inListView());
    EXPECT_EQ(w.currentFolder(), path("drop"));

    // Decodes the whole path and cuts off the folder, which leaves the name in the form the list
    // shows. The row is searched for, so the test does not depend on where this name sorts.
    const int shiftJisRow = w.ListBox1->names().indexOf(path("drop/\x82\xA0.eml").mid(path("drop/").size()));
    ASSERT_GE(shiftJisRow, 0) << w.ListBox1->names().join(' ').toStdString();
    clickRow(*w.ListBox1, shiftJisRow);
    // Encoding the shown name must give back the same bytes, or the file could not be opened by
    // it.
    EXPECT_EQ(platform::encodeFileName(w.Edit1->text()), QByteArray("\x82\xA0.eml"));
    w.JISB->click();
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
    // The window ends the climb, so parentWidget is never asked for something above it. Whether
    // the widget reached takes drops is tested after the loop.
    while (!target->isWindow() && !target->acceptDrops())
        target = target->parentWidget();
    if (!target->acceptDrops())
        return false;
    // Taken after the climb, because the events carry positions in the coordinates of the widget
    // that receives them.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refusal of the enter or the move event ends the drop here, as in a real drag, where the
    // drop comes only after both were accepted.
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
    const struct {
        const char* name;
        QWidget* control;
        bool editMode;
    } cases[] = {
        {"editor in edit mode", w.Memo1->viewport(), true},
        {"editor read-only", w.Memo1->viewport(), false},
        {"save-name field", w.ExitFileName, false},
        {"current-file field", w.Edit1, false},
        {"file list", w.FileListBox1->viewport(), false},
        {"directory list", w.DirectoryListBox1->viewport(), false},
        {"drive box", w.DriveComboBox1, false},
        {"filter box", w.MaskCombo1, false},
        {"code button", w.SJISB, true},
        {"input-code panel", w.Panel1, false},
        {"dropped-files list", w.ListBox1->viewport(), true},
    };
    for (const auto& c : cases) {
        // trigger() flips the mode, so it is called only when the mode differs from the one the
        // row asks for.
        if (w.EditE1->isChecked() != c.editMode)
            w.EditE1->trigger();
        // The drop of the previous round emptied the editor and left a.eml in the list. Both are
        // reset so that the checks cannot pass on what that round left.
        w.Memo1->setPlainText(QStringLiteral("text before the drop"));
        w.ListBox1->clear();
        // From the second round on the window is already in list view, where the file list and the
        // filter box are hidden. Events sent straight to a widget reach it all the same.
        EXPECT_TRUE(dropOn(c.control, {file})) << c.name;
        EXPECT_EQ(w.ListBox1->names(), QStringList{"a.eml"}) << c.name;
        EXPECT_TRUE(w.inListView()) << c.name;
        EXPECT_EQ(w.currentFolder(), path("drop")) << c.name;
        EXPECT_EQ(editorText(), "") << c.name << ": emptied as by every drop, no URL typed in";
        // The drop also carries the file's URL as text, which a line edit would insert by itself;
        // the unchanged name shows that it did not.
        EXPECT_EQ(w.ExitFileName->text(), "Dec") << c.name;
        EXPECT_TRUE(viewItemsEnabled()) << c.name;
    }
    EXPECT_TRUE(boxes().empty());
}

// A drop of text (no files) is left to the control: the editor in edit
// mode takes it as text, as it always has.
TEST_F(WindowBrowser, DroppedTextIsLeftToTheEditor)
{
    TForm1& w = openShownWindow();
    // The window starts outside edit mode, so one trigger turns it on. A read-only editor would
    // refuse the text.
    w.EditE1->trigger();
    QMimeData data;
    data.setText(QStringLiteral("typed"));
    QWidget* target = w.Memo1->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(editorText(), "typed");
    EXPECT_EQ(w.ListBox1->count(), 0);
}

// Started with a file, the window is in list view, where the filter box is
// hidden; back in folder view the box is as wide as the left pane at once.
TEST_F(WindowBrowser, FilterBoxIsAsWideAsTheLeftPaneAfterAStartWithAFile)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow(file);
    ASSERT_TRUE(w.inListView());
    clickRow(*w.DirectoryListBox1, 0);
    ASSERT_FALSE(w.inListView());
    (void)QTest::qWaitFor([&] { return w.MaskCombo1->width() == w.LeftPanel->width(); }, 1000);
    // The wait above gives the layout up to a second to settle and its result is dropped; a
    // timeout shows as a wrong width in these checks.
    EXPECT_EQ(w.MaskPanel->width(), w.LeftPanel->width());
    EXPECT_EQ(w.MaskCombo1->width(), w.MaskPanel->width());
    EXPECT_EQ(w.DriveComboBox1->width(), w.DrivePanel->width());
    EXPECT_EQ(w.Edit1->width(), w.EditPanel->width());
}

TEST_F(WindowBrowser, LongDroppedPathIsKeptWhole)
{
    // The folder has 200 characters and the name 120 + 4 = 124, so each fits the usual limit of
    // 255 bytes for one name while the two together already exceed it.
    const QByteArray longFolder(200, 'f');
    const QByteArray longName = QByteArray(120, 'n') + ".eml";
    makeFolder(longFolder);
    const QString file = makeFile(longFolder + '/' + longName, kJisMail);
    ASSERT_GT(platform::encodeFileName(file).size(), 255);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({file});
    ASSERT_EQ(w.ListBox1->names(), QStringList{QString::fromLatin1(longName)});
    clickRow(*w.ListBox1, 0);
    w.JISB->click();
    EXPECT_EQ(editorText(), kJisMailText);
}

TEST_F(WindowBrowser, ShiftJisNameInTheFileList)
{
    makeFile("\x82\xA0.eml", kJisMail);
    TForm1& w = openShownWindow();
    // With a single entry, row 0 must be the file with the Shift JIS name, and no search by its
    // decoded text is needed.
    ASSERT_EQ(w.FileListBox1->count(), 1);
    clickRow(*w.FileListBox1, 0);
    EXPECT_EQ(platform::encodeFileName(w.Edit1->text()), QByteArray("\x82\xA0.eml"));
    w.JISB->click();
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(boxes().empty());
}

// Adds a way to run the filter dialog from the menu, on top of the files and windows of the
// browser tests.
class WindowFilters : public WindowBrowser {
protected:
    // Opens the dialog through the window's own action and clicks `button` once it is visible;
    // true when it opened. The button must be one that ends the dialog, because trigger() does not
    // return before then.
    bool runMask1(TForm1& w, QPushButton* button)
    {
        return runModal(
            filterForm_, [&] { w.Mask1->trigger(); }, [] {}, [button] { button->click(); });
    }
};

TEST_F(WindowFilters, OkOnAFreshStoreLoadsTheDefaultSet)
{
    TForm1& w = openOnFiles();
    ASSERT_TRUE(runMask1(w, filterForm_.Button1));
    ASSERT_EQ(w.MaskCombo1->count(), 4);
    EXPECT_EQ(w.MaskCombo1->itemText(0), "Mailﾌｧｲﾙ");
    EXPECT_EQ(w.MaskCombo1->itemText(1), "ATTﾌｧｲﾙ");
    EXPECT_EQ(w.MaskCombo1->itemText(2), "TEXTﾌｧｲﾙ");
    EXPECT_EQ(w.MaskCombo1->itemText(3), "全てのﾌｧｲﾙ");
    EXPECT_EQ(w.MaskCombo1->currentIndex(), 0);
    // The designed first filter has the same two patterns in the other order, so this text shows
    // that the list now comes from the default set.
    EXPECT_EQ(w.FileListBox1->mask(), "*.eml;*.att");
    EXPECT_EQ(itemTexts(*w.FileListBox1), (QStringList{"a.eml", "b.eml", "d.att"}));

    closeWindow();
    // The first window is destroyed by now and `w` must not be used any more. The new one has only
    // the stored filters to take its list from.
    TForm1& again = openWindow();
    EXPECT_EQ(again.MaskCombo1->count(), 4) << "the stored filters are loaded at start";
    EXPECT_EQ(again.FileListBox1->mask(), "*.eml;*.att");
}

TEST_F(WindowFilters, CancelWritesTheDefaultsButKeepsTheDesignedList)
{
    TForm1& w = openOnFiles();
    ASSERT_TRUE(runMask1(w, filterForm_.Button2));
    EXPECT_EQ(w.MaskCombo1->count(), 5);
    EXPECT_EQ(w.FileListBox1->mask(), "*.*");
    // The store is read while the window is still open, so the defaults were written by the dialog
    // and not by closing the window.
    TRegIO regIO(nullptr);
    filters::setFilterKey(regIO);
    EXPECT_EQ(filters::readSlot(regIO, 1), platform::toCodePage(QStringLiteral("Mailﾌｧｲﾙ,*.eml;*.att")));
    // A slot holds a name, a comma and a pattern. The default set has four filters, so the fifth
    // slot has nothing on either side of the comma.
    EXPECT_EQ(filters::readSlot(regIO, 5), ",");
}

}  // namespace
