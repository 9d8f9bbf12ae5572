// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Save, AutoSave (batch save), Exit and the File menu of the main window on
// the offscreen platform, with the dialogs answered by a script.

#include "mainwindow/file_conversion.h"
#include "mainwindow/text_saving.h"
#include "platform/dialog_prompter.h"
#include "platform/text/error_text.h"
#include "saving_fixture.h"
#include "support/unreadable_file.h"

#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTextCursor>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using namespace window_test;

// Shift JIS text with bytes that do not survive a trip through Unicode: an
// NEC-selected IBM character (ED 40, which Unicode gives back as FA 5C),
// bytes that are no Shift JIS at all, and a plain yen/backslash byte.
const std::string kAwkwardSjis = std::string("first line \xED\x40 kept\r\n") + "odd \x80\xA0\xFD\xFE\xFF bytes\r\n" +
                                 "\x82\xA0\x5C end\r\n";
const std::string kPlainSjis = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\nsecond\r\n";  // こんにちは / second

// Fixture for saving through the dialog, for Exit and for the File menu. The batch tests have a
// fixture of their own below, since they check numbered outputs and not one chosen file.
class WindowSaving : public SavingTest {
protected:
    QString chosen(const QByteArray& name) { return path(name); }

    // The one file a dialog answer wrote, read back.
    std::optional<std::string> saveThroughDialog(TForm1& w, const QString& answer)
    {
        // The answer has to be queued before the click, because the dialog is asked for while
        // click() runs. With no answer left in the script the dialog counts as cancelled.
        prompter_.answerSaveDialogs({answer});
        SaveButton1(w)->click();
        // click() returns only when its handler is done, so the file can be read at once. Callers
        // check that the optional holds something before they compare its bytes.
        return fileBytes(answer);
    }
};

TEST_F(WindowSaving, ProposesTheBaseNameInTheCurrentFolderEveryTime)
{
    // The mail lies in the test folder and the answer below points into another one. That makes a
    // window which carried the last save's folder over into the next proposal show up.
    const QString mail = makeFile("a.eml", kJisMail);
    const QString elsewhere = makeFolder("elsewhere");
    TForm1& w = openShownWindow();
    decodeInListView(w, mail, &JISB);
    ASSERT_EQ(editorText(), kJisMailText);
    // "Dec" is the base name of a fresh window; the names expected below, such as "Dec.txt" and
    // "Dec0001.txt", are built on it.
    ASSERT_EQ(ExitFileName(w)->text(), "Dec");

    prompter_.answerSaveDialogs({elsewhere + "/other.txt"});
    SaveButton1(w)->click();
    ASSERT_EQ(prompter_.saveDialogs().size(), 1u);
    EXPECT_EQ(prompter_.saveDialogs()[0].request.folder, w.currentFolder());
    EXPECT_EQ(prompter_.saveDialogs()[0].request.fileName, "Dec.txt");
    EXPECT_EQ(prompter_.saveDialogs()[0].request.defaultSuffix, "txt");
    EXPECT_TRUE(prompter_.saveDialogs()[0].request.filter.contains("*.txt"));
    EXPECT_TRUE(exists(elsewhere + "/other.txt"));

    // After a save elsewhere the dialog still proposes the base name here.
    ExitFileName(w)->setText("Report");
    SaveButton1(w)->click();  // cancelled: no answer left
    ASSERT_EQ(prompter_.saveDialogs().size(), 2u);
    EXPECT_EQ(prompter_.saveDialogs()[1].request.folder, w.currentFolder());
    EXPECT_EQ(prompter_.saveDialogs()[1].request.fileName, "Report.txt");
    EXPECT_FALSE(exists(path("Report.txt"))) << "a cancelled dialog writes nothing";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowSaving, EveryCommandOfSaveOpensTheDialog)
{
    // No answer is scripted, so each of the three dialogs is cancelled. The text stays in the
    // editor and the next command has something to save again.
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.eml", kJisMail), &JISB);
    SaveButton1(w)->click();
    SaveS1(w)->trigger();
    Save1(w)->trigger();
    EXPECT_EQ(prompter_.saveDialogs().size(), 3u);
    EXPECT_EQ(SaveS1(w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(WindowSaving, EmptyBaseNameProposesOnlyTheExtension)
{
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.eml", kJisMail), &JISB);
    // The proposal is the base name followed by ".txt", so an empty base name leaves just ".txt"
    // and no default name steps in.
    ExitFileName(w)->clear();
    SaveButton1(w)->click();
    ASSERT_EQ(prompter_.saveDialogs().size(), 1u);
    EXPECT_EQ(prompter_.saveDialogs()[0].request.fileName, ".txt");
}

TEST_F(WindowSaving, EmptyEditorSaysSoAndOpensNoDialog)
{
    TForm1& w = openShownWindow();
    ASSERT_EQ(editorText(), "");
    // The button and Save1 stay usable with an empty editor and answer with the notice, once each,
    // hence two equal texts below. SaveS1 is disabled instead.
    SaveButton1(w)->click();
    Save1(w)->trigger();
    EXPECT_FALSE(SaveS1(w)->isEnabled()) << "the menu item and its key wait for text";
    EXPECT_TRUE(prompter_.saveDialogs().empty());
    ASSERT_EQ(boxTexts(), (std::vector<QString>{"保存するデータがありません。", "保存するデータがありません。"}));
    EXPECT_EQ(boxes()[0].caption, "Sorafumi");
    // MB_ICONMASK cuts the flags down to the icon, so the check does not depend on which buttons
    // the box has.
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
}

TEST_F(WindowSaving, WritesEveryLineWithCrLf)
{
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.eml", kJisMail), &JISB);
    const auto bytes = saveThroughDialog(w, chosen("out.txt"));
    ASSERT_TRUE(bytes);
    // The editor separates lines by a bare line feed, while the file has CR LF after each line,
    // the empty second one and the last one included. The ten bytes before the final CR LF are
    // こんにちは in Shift JIS; the mail carried it in JIS.
    EXPECT_EQ(*bytes, "Subject: t\r\n\r\n\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\n");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowSaving, ReplacesAnExistingFileWithoutAskingAndKeepsItsPermissions)
{
    // The old content is far longer than the 20 bytes that replace it, so a write that failed to
    // shorten the file would leave a tail of x and break the comparison.
    const QString target = makeFile("Dec.txt", std::string(100000, 'x'));
    // 0640 is neither what a umask of 022 gives a new file (0644) nor what mkstemp gives (0600).
    // Finding it after the save shows that the mode was taken from the replaced file.
    ASSERT_EQ(::chmod(platform::encodeFileName(target).constData(), 0640), 0);
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.txt", kPlainSjis));
    const auto bytes = saveThroughDialog(w, target);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, kPlainSjis);
    struct stat st {};
    ASSERT_EQ(::stat(platform::encodeFileName(target).constData(), &st), 0);
    // st_mode also holds the file type; the mask 07777 leaves only the permission bits and the
    // set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(folderNames(), (std::set<std::string>{"Dec.txt", "a.txt"})) << "no temporary file is left";
}

TEST_F(WindowSaving, TypedNameWithoutExtensionGetsTxt)
{
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.txt", kPlainSjis));
    // The scripted answer is the bare name "plain". The save has to append the suffix itself, and
    // must not leave a second file under the bare name.
    prompter_.answerSaveDialogs({path("plain")});
    SaveButton1(w)->click();
    EXPECT_EQ(fileBytes(path("plain.txt")), kPlainSjis);
    EXPECT_FALSE(exists(path("plain")));
}

TEST_F(WindowSaving, UnwritableFolderIsReportedAndNothingIsWritten)
{
    // A regular file used as a folder makes creation fail for every user, root included, which a
    // folder without write permission would not.
    const QString blocker = makeFile("blocker", "a regular file, not a folder");
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.txt", kPlainSjis));
    prompter_.answerSaveDialogs({blocker + "/out.txt"});
    SaveButton1(w)->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(boxes()[0].caption, "Sorafumi");
    // The box has to give the full path that was chosen, since the dialog that showed it is gone
    // by then.
    EXPECT_TRUE(boxTexts()[0].contains(blocker + "/out.txt")) << boxTexts()[0].toStdString();
    EXPECT_EQ(fileBytes(blocker), "a regular file, not a folder");
    EXPECT_EQ(folderNames(), (std::set<std::string>{"a.txt", "blocker"}));
}

TEST_F(WindowSaving, AFolderInTheWayIsReportedAndKept)
{
    const QString inTheWay = makeFolder("Dec.txt");
    // A file inside lets the test see afterwards that the folder was neither removed nor emptied
    // to make room for the output.
    makeFile("Dec.txt/inside", "kept");
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.txt", kPlainSjis));
    prompter_.answerSaveDialogs({inTheWay});
    SaveButton1(w)->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(fileBytes(inTheWay + "/inside"), "kept");
}

TEST_F(WindowSaving, UneditedTextKeepsItsBytesExactly)
{
    const QString file = makeFile("awkward.txt", kAwkwardSjis);
    TForm1& w = openShownWindow();
    decodeInListView(w, file);
    // Three lines, as many as there are CR LF pairs: the odd bytes in the middle line neither end
    // a line nor swallow the CR behind them.
    ASSERT_EQ(w.decodedText()->lineCount(), 3u);
    ASSERT_EQ(w.decodedText()->savedBytes(), kAwkwardSjis) << "the decoder passes Shift JIS through as it is";
    // The editor shows text that would not give these bytes back.
    ASSERT_NE(platform::toCodePage(editorText()) + "\r\n", std::string("first line \xED\x40 kept\r\n"));

    // Saving has to use the bytes kept with the decoded text here. Encoding the editor's text anew
    // would turn ED 40 into FA 5C.
    const auto bytes = saveThroughDialog(w, chosen("kept.txt"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, kAwkwardSjis);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowSaving, UndoneEditsCountAsUnedited)
{
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("awkward.txt", kAwkwardSjis));
    typeAtEnd(w, "x");
    Memo1(w)->undo();
    // Undoing back to the unmodified state clears the document's modified flag. The assertion
    // secures that premise; without it the byte comparison below could pass or fail for another
    // reason.
    ASSERT_FALSE(Memo1(w)->document()->isModified());
    EXPECT_EQ(saveThroughDialog(w, chosen("kept.txt")), kAwkwardSjis);
}

TEST_F(WindowSaving, EditedTextIsShiftJisAndUntouchedLinesKeepTheirBytes)
{
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("awkward.txt", kAwkwardSjis));
    // The editor's text has no line break after its last line, so the typed "\n" opens a fourth
    // line and does not leave an empty one in between.
    typeAtEnd(w, QStringLiteral("\n追加した行"));
    // A changed line is encoded anew; a line moved by the edit keeps its bytes.
    QTextCursor cursor(Memo1(w)->document());
    cursor.insertText(QStringLiteral("先頭\n"));
    ASSERT_TRUE(Memo1(w)->document()->isModified());

    const auto bytes = saveThroughDialog(w, chosen("edited.txt"));
    ASSERT_TRUE(bytes);
    // The new first line and the new last line are encoded from the editor's text, and the three
    // old lines stand between them byte for byte. The ED 40 of the old first line must still be
    // there.
    EXPECT_EQ(*bytes, std::string("\x90\xE6\x93\xAA\r\n") + kAwkwardSjis +
                          "\x92\xC7\x89\xC1\x82\xB5\x82\xBD\x8D\x73\r\n");  // 先頭 ... 追加した行
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowSaving, TextTypedIntoAnEmptyEditorIsSaved)
{
    TForm1& w = openShownWindow();
    typeAtEnd(w, QStringLiteral("abc\nあ\n"));
    // The typed text ends in a line break, which leaves an empty last line in the editor. That
    // line adds nothing to the file: two CR LF, not three.
    EXPECT_EQ(saveThroughDialog(w, chosen("typed.txt")), std::string("abc\r\n\x82\xA0\r\n"));
}

TEST_F(WindowSaving, UnencodableCharactersAreNamedAndNothingIsWritten)
{
    // The old content must survive, so the text has to be found unencodable before anything
    // touches the target.
    const QString target = makeFile("Dec.txt", "old content");
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.txt", kPlainSjis));
    typeAtEnd(w, QStringLiteral("\nsmile 😀 and © here"));
    prompter_.answerSaveDialogs({target});
    SaveButton1(w)->click();

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    const QString text = boxTexts()[0];
    EXPECT_TRUE(text.contains("Shift JIS")) << text.toStdString();
    // A QString holds this character as two UTF-16 units. The box has to join them and name one
    // code point, not two surrogates.
    EXPECT_TRUE(text.contains("U+1F600")) << text.toStdString();
    EXPECT_TRUE(text.contains("U+00A9")) << text.toStdString();
    EXPECT_TRUE(text.contains("3 行目 7 文字目")) << text.toStdString();
    EXPECT_EQ(fileBytes(target), "old content");
    EXPECT_EQ(folderNames(), (std::set<std::string>{"Dec.txt", "a.txt"}));
}

// ---------------------------------------------------------------- batch save

class WindowBatchSave : public SavingTest {
protected:
    // Mail files m1.eml .. mN.eml, each with its number in the text.
    QStringList makeMails(int count)
    {
        // Numbers run from 1 while list rows run from 0: m3.eml carries the number 3 and stands in
        // row 2 of a list filled from this result.
        QStringList files;
        for (int i = 1; i <= count; ++i)
            files << makeFile(QByteArray("m") + QByteArray::number(i) + ".eml", mailNumbered(i));
        return files;
    }
    static std::string mailNumbered(int i)
    {
        // ESC $ B switches to two-byte JIS characters and ESC ( B back to ASCII. In between stand
        // five pairs, $3 $s $K $A $O, for こんにちは. The number in the subject tells the outputs
        // apart.
        return "Subject: " + std::to_string(i) + "\r\n\r\n" + ESC + "$B$3$s$K$A$O" + ESC + "(B\r\n";
    }
    static std::string savedNumbered(int i)
    {
        // The bytes expected from saving mailNumbered(i): the escape sequences are gone and each
        // pair is in Shift JIS, the first one, 24 33, as 82 B1.
        return "Subject: " + std::to_string(i) + "\r\n\r\n\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\n";
    }

    // A shown window in list view over `files`.
    TForm1& listView(const QStringList& files)
    {
        TForm1& w = openShownWindow();
        w.HandleDroppedFiles(files);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(w.inListView());
        return w;
    }

    // Picks names by their ending alone, so an input such as "notes.txt" is counted too. Tests
    // with .txt inputs in the listed folder have to include them in the expected set.
    std::set<std::string> outputs(const QString& inside = {}) const
    {
        std::set<std::string> names;
        for (const std::string& name : folderNames(inside))
            if (name.ends_with(".txt"))
                names.insert(name);
        return names;
    }
};

TEST_F(WindowBatchSave, ListViewNumbersFollowListPositions)
{
    TForm1& w = listView(makeMails(5));
    ASSERT_EQ(ListBox1(w)->names(), (QStringList{"m1.eml", "m2.eml", "m3.eml", "m4.eml", "m5.eml"}));
    // An output's number is the entry's row plus one, not its place in the selection: rows 2 and 4
    // give 0003 and 0005, and no 0001 or 0002 appears.
    selectRows(*ListBox1(w), {2, 4});
    AutoDecSave(w)->click();

    EXPECT_EQ(outputs(), (std::set<std::string>{"Dec0003.txt", "Dec0005.txt"}));
    EXPECT_EQ(fileBytes(path("Dec0003.txt")), savedNumbered(3));
    EXPECT_EQ(fileBytes(path("Dec0005.txt")), savedNumbered(5));
    ASSERT_EQ(boxTexts(), std::vector<QString>{"全ての変換が終わりました。"});
    EXPECT_EQ(boxes()[0].caption, "Sorafumi");
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(Edit1(w)->text(), "m5.eml") << "Edit1 names the last selected entry";
    EXPECT_EQ(editorText(), QStringLiteral("Subject: 5\n\nこんにちは"));

    ASSERT_EQ(prompter_.progressRuns().size(), 1u);
    const auto& run = prompter_.progressRuns()[0];
    EXPECT_EQ(run.total, 2);
    // One step before each entry and one after the last, so two entries make three steps. `done`
    // counts the finished entries and `next` names the one about to start.
    ASSERT_EQ(run.steps.size(), 3u);
    EXPECT_EQ(run.steps[0].done, 0);
    EXPECT_EQ(run.steps[0].next, "m3.eml");
    EXPECT_EQ(run.steps[1].done, 1);
    EXPECT_EQ(run.steps[1].next, "m5.eml");
    EXPECT_EQ(run.steps[2].done, 2);
}

TEST_F(WindowBatchSave, FolderViewTakesTheFileListInTheCurrentFolder)
{
    makeMails(4);
    makeFile("notes.txt", kPlainSjis);
    TForm1& w = openShownWindow();
    ASSERT_FALSE(w.inListView());
    // Fixes the row order on which the numbers below rest: notes.txt is row 4 and so becomes 0005.
    ASSERT_EQ(itemTexts(*FileListBox1(w)), (QStringList{"m1.eml", "m2.eml", "m3.eml", "m4.eml", "notes.txt"}));
    ExitFileName(w)->setText("Out");
    selectRows(*FileListBox1(w), {0, 1, 4});
    AutoDecSave(w)->click();

    // notes.txt is an input and shows up only because outputs() goes by the ending.
    EXPECT_EQ(outputs(), (std::set<std::string>{"Out0001.txt", "Out0002.txt", "Out0005.txt", "notes.txt"}));
    EXPECT_EQ(fileBytes(path("Out0001.txt")), savedNumbered(1));
    EXPECT_EQ(fileBytes(path("Out0002.txt")), savedNumbered(2));
    EXPECT_EQ(fileBytes(path("Out0005.txt")), kPlainSjis);
    EXPECT_EQ(boxTexts(), std::vector<QString>{"全ての変換が終わりました。"});
}

TEST_F(WindowBatchSave, ListViewWritesIntoTheCurrentFolder)
{
    const QString inbox = makeFolder("inbox");
    // Dropping a file from a subfolder makes that subfolder the current one. The output is looked
    // for there and not in the test folder.
    const QString file = makeFile("inbox/x.eml", mailNumbered(7));
    TForm1& w = listView({file});
    ASSERT_EQ(w.currentFolder(), inbox);
    selectRows(*ListBox1(w), {0});
    AutoDecSave(w)->click();
    EXPECT_EQ(fileBytes(inbox + "/Dec0001.txt"), savedNumbered(7));
}

TEST_F(WindowBatchSave, EmptyBaseNameGivesBareNumbers)
{
    TForm1& w = listView(makeMails(2));
    // The base name is put before the number as it is, so an empty one leaves only the four
    // digits.
    ExitFileName(w)->clear();
    selectRows(*ListBox1(w), {0, 1});
    AutoDecSave(w)->click();
    EXPECT_EQ(outputs(), (std::set<std::string>{"0001.txt", "0002.txt"}));
}

TEST_F(WindowBatchSave, NoCurrentEntryDoesNothingAtAll)
{
    TForm1& w = listView(makeMails(3));
    ListBox1(w)->item(1)->setSelected(true);
    // NoUpdate changes the current entry and leaves the selection alone. One entry is now selected
    // and none is current, and the batch does not start: no progress display and not even the
    // completion message.
    ListBox1(w)->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    ASSERT_LT(ListBox1(w)->currentRow(), 0);
    AutoDecSave(w)->click();
    EXPECT_TRUE(outputs().empty());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(prompter_.progressRuns().empty());
}

TEST_F(WindowBatchSave, CurrentEntryWithoutSelectionStillFinishes)
{
    TForm1& w = listView(makeMails(3));
    selectRows(*ListBox1(w), {});
    // The reverse of the test before: an entry is current but none is selected. The batch starts,
    // has nothing to do and still reports its end.
    ListBox1(w)->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(ListBox1(w)->selectedItems().isEmpty());
    AutoDecSave(w)->click();
    EXPECT_TRUE(outputs().empty());
    EXPECT_EQ(boxTexts(), std::vector<QString>{"全ての変換が終わりました。"});
}

TEST_F(WindowBatchSave, ExistingOutputsAreReplacedWithoutAQuestion)
{
    TForm1& w = listView(makeMails(2));
    // Longer than the new output, so that leftover bytes would show in the comparison.
    makeFile("Dec0002.txt", std::string(5000, 'o'));
    selectRows(*ListBox1(w), {1});
    AutoDecSave(w)->click();
    EXPECT_EQ(fileBytes(path("Dec0002.txt")), savedNumbered(2));
    EXPECT_EQ(boxTexts(), std::vector<QString>{"全ての変換が終わりました。"});
}

TEST_F(WindowBatchSave, FiveDigitNumbersFromTheTenThousandthEntry)
{
    makeFile("m.eml", mailNumbered(1));
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({path("m.eml")});
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << "m.eml";
    // Filling the widget directly spares creating 10,000 files; the numbers depend only on rows.
    ListBox1(w)->addItems(many);  // 10,001 entries, all naming the same file
    ASSERT_EQ(ListBox1(w)->count(), 10001);
    // Rows 9998 and 9999 sit on either side of the change in width: they give 9999 and 10000. Four
    // digits are the least width, not a limit, so row 10000 gives 10001.
    selectRows(*ListBox1(w), {0, 9998, 9999, 10000});
    AutoDecSave(w)->click();
    EXPECT_EQ(outputs(), (std::set<std::string>{"Dec0001.txt", "Dec9999.txt", "Dec10000.txt", "Dec10001.txt"}));
    EXPECT_EQ(fileBytes(path("Dec10001.txt")), savedNumbered(1));
}

TEST_F(WindowBatchSave, UneditedBytesAreKeptExactly)
{
    const QString file = makeFile("awkward.txt", kAwkwardSjis);
    TForm1& w = listView({file});
    selectRows(*ListBox1(w), {0});
    AutoDecSave(w)->click();
    // The batch has to keep the original bytes of an unedited text just as Save does, and not
    // encode the editor's text.
    EXPECT_EQ(fileBytes(path("Dec0001.txt")), kAwkwardSjis);
}

TEST_F(WindowBatchSave, AVanishedEntryWritesNothingAndIsNamedAtTheEnd)
{
    const QStringList files = makeMails(4);
    TForm1& w = listView(files);
    selectRows(*ListBox1(w), {0, 1, 2, 3});
    // Removed only after the list has been filled, so the entries are still in it and the batch
    // meets the missing files itself.
    removeFile(files[1]);
    removeFile(files[2]);
    AutoDecSave(w)->click();

    EXPECT_EQ(outputs(), (std::set<std::string>{"Dec0001.txt", "Dec0004.txt"}));
    EXPECT_EQ(fileBytes(path("Dec0004.txt")), savedNumbered(4)) << "not the previous entry's text";
    ASSERT_EQ(boxes().size(), 1u) << "no notice for each vanished entry";
    const QString text = boxTexts()[0];
    EXPECT_TRUE(text.startsWith("全ての変換が終わりました。")) << text.toStdString();
    // A skipped entry is listed with the number its output would have had, two spaces and its
    // name. The numbers of the written entries do not move up to fill the gap.
    EXPECT_TRUE(text.contains("0002  m2.eml")) << text.toStdString();
    EXPECT_TRUE(text.contains("0003  m3.eml")) << text.toStdString();
    EXPECT_FALSE(text.contains("0001")) << text.toStdString();
    EXPECT_EQ(Edit1(w)->text(), "m4.eml");
}

TEST_F(WindowBatchSave, AnEntryThatCannotBeWrittenStopsTheBatch)
{
    TForm1& w = listView(makeMails(3));
    makeFolder("Dec0002.txt");  // a folder where the second output goes
    selectRows(*ListBox1(w), {0, 1, 2});
    AutoDecSave(w)->click();

    EXPECT_EQ(fileBytes(path("Dec0001.txt")), savedNumbered(1));
    EXPECT_FALSE(exists(path("Dec0003.txt"))) << "later entries are not processed";
    ASSERT_EQ(boxes().size(), 1u) << "the failure, and no completion message";
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_TRUE(boxTexts()[0].contains("Dec0002.txt")) << boxTexts()[0].toStdString();
    // Edit1 stays on the entry that failed, so the user can see where the batch stopped.
    EXPECT_EQ(Edit1(w)->text(), "m2.eml");
}

// The system's reason is worded as the rest of the box, in Japanese: a
// folder that stands under an output's name is "フォルダです", not the
// C library's "Is a directory".
TEST_F(WindowBatchSave, TheReasonOfAFailureIsInTheProgramsOwnWords)
{
    TForm1& w = listView(makeMails(3));
    makeFolder("Dec0003.txt");
    selectRows(*ListBox1(w), {0, 1, 2});
    AutoDecSave(w)->click();

    ASSERT_EQ(boxes().size(), 1u);
    // The whole text is compared, so the path, the quotes and the reason after the full stop are
    // all fixed here. Other tests only look for the file name.
    EXPECT_EQ(boxTexts()[0], "Cannot create file \"" + path("Dec0003.txt") + "\". フォルダです");
}

// The private folder cannot be made, so a mail cannot be decoded (the
// decoder cannot write the view temporary file); plain text still can.
TEST_F(WindowBatchSave, AnEntryThatCannotBeDecodedStopsTheBatch)
{
    {
        // An empty regular file takes the name, so no folder can be made under it. The braces
        // close the stream before the window does any work.
        std::ofstream blocker(dataHome_.path() / "Kumoden");
    }
    // Only line ends: the kind the decoder leaves to the plain-text path.
    const QString plain = makeFile("a.txt", "\r\n\r\n");
    const QString mail = makeFile("b.eml", kJisMail);
    const QString later = makeFile("c.txt", "\r\n\r\n");
    TForm1& w = listView({plain, mail, later});
    selectRows(*ListBox1(w), {0, 1, 2});
    AutoDecSave(w)->click();

    // a.txt and c.txt are the inputs. Neither Dec0002.txt nor Dec0003.txt may exist: c.txt could
    // be converted like a.txt, but the batch stops at the mail before it.
    EXPECT_EQ(outputs(), (std::set<std::string>{"Dec0001.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(fileBytes(path("Dec0001.txt")), "\r\n\r\n");
    EXPECT_EQ(Edit1(w)->text(), "b.eml");
    for (const QString& text : boxTexts())
        EXPECT_NE(text, "全ての変換が終わりました。");
    EXPECT_FALSE(boxes().empty());
}

// The progress dialog and the message boxes for real, as a run by hand has
// them. Each box is left open for longer than the progress dialog waits
// before it shows itself; then the box notes whether it is the active modal
// window and whether a progress dialog is shown. The progress dialog shows
// itself only on a batch that takes a while; with `slowFirstEntry` the
// first entry takes that while.
class RealBoxesOverProgress : public platform::ScriptedPrompter {
public:
    explicit RealBoxesOverProgress(bool slowFirstEntry) : slowFirstEntry_(slowFirstEntry) {}

    // What was seen just before a box was closed; the test reads it after the batch.
    struct BoxSeen {
        QString text;
        bool activeModal = false;
        int progressDialogsShown = 0;
    };
    std::vector<BoxSeen> seen;

    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override
    {
        // Keeps the scripted record of the box going. Its return value is not used, as the answer
        // comes from the real box below.
        ScriptedPrompter::messageBox(owner, text, caption, flags);
        BoxSeen box{text};
        // The real message box blocks in an event loop of its own, so it can only be watched and
        // closed by a timer that was started before it opens.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* shown = qobject_cast<QMessageBox*>(top);
                if (!shown || !shown->isVisible())
                    continue;
                // Stops the search at the first visible box; otherwise each further tick would arm
                // another closing shot while the box stands open.
                poll.stop();
                // `shown` is the context object too, so the shot is dropped if the box is
                // destroyed first. The reference to `box` stays valid because messageBox() below
                // does not return until the button is clicked.
                QTimer::singleShot(kLeftOpenMs, shown, [&box, shown] {
                    box.activeModal = QApplication::activeModalWidget() == shown;
                    for (QWidget* other : QApplication::topLevelWidgets())
                        box.progressDialogsShown += qobject_cast<QProgressDialog*>(other) && other->isVisible();
                    // Has to come last: the click ends the box's event loop, and the window state
                    // noted above would no longer be that of an open box.
                    shown->button(QMessageBox::Ok)->click();
                });
                return;
            }
        });
        poll.start();
        const int answer = dialogs_.messageBox(owner, text, caption, flags);
        // Stored only after the box has closed, since the timer fills in `box` while the box is
        // open.
        seen.push_back(box);
        return answer;
    }

    std::unique_ptr<platform::BatchProgress> batchProgress(QWidget* owner, int total) override
    {
        return std::make_unique<Progress>(dialogs_.batchProgress(owner, total), slowFirstEntry_);
    }

private:
    // Serves both for holding a box open and for slowing the first entry. It must stay longer than
    // the progress dialog's delay, or the dialog would not get its chance to appear and the tests
    // would prove nothing.
    static constexpr int kLeftOpenMs = 800;

    // Passes each call on to the real progress display, which it owns, and adds nothing but the
    // wait at the first step.
    class Progress : public platform::BatchProgress {
    public:
        Progress(std::unique_ptr<platform::BatchProgress> shown, bool slowFirstEntry)
            : shown_(std::move(shown)), slowFirstEntry_(slowFirstEntry)
        {
        }
        bool advance(int done, const QString& next) override
        {
            const bool goOn = shown_->advance(done, next);
            // The step with done == 0 comes before the first entry is processed. Waiting here,
            // with events running, lets the progress dialog appear before the second entry fails.
            if (done == 0 && slowFirstEntry_)
                QTest::qWait(kLeftOpenMs);
            return goOn;
        }
        // Must be passed on, or the real dialog would stay on the screen while a box is open.
        void hide() override { shown_->hide(); }

    private:
        std::unique_ptr<platform::BatchProgress> shown_;
        bool slowFirstEntry_;
    };

    bool slowFirstEntry_;
    platform::DialogPrompter dialogs_;
};

// A failing entry's box must be the one modal window on screen: under the
// progress dialog nobody could answer it. Whether the progress dialog was
// already shown when the box came, or would have shown itself while the box
// was open.
TEST_F(WindowBatchSave, FailureBoxIsTheActiveModalWindowWithNoProgressOverIt)
{
    // With a slow first entry the second one fails, while the progress dialog is already shown.
    // Without it the very first entry fails, and the dialog's delay runs out while the box is
    // open.
    for (bool slowFirstEntry : {true, false}) {
        // Clears what the first pass left. Its Dec0001.txt is a file and would be in the way of
        // the folder of that name in the second pass; remove_all also takes the folder
        // Dec0002.txt.
        for (const std::string& name : outputs())
            std::filesystem::remove_all(platform::encodeFileName(path(QByteArray::fromStdString(name))).toStdString());
        RealBoxesOverProgress real(slowFirstEntry);
        // Declared after `real`, so it is destroyed before the prompter it refers to.
        platform::PrompterInstallation installation(real);
        TForm1& w = listView(makeMails(3));
        makeFolder(slowFirstEntry ? "Dec0002.txt" : "Dec0001.txt");  // an output that cannot be written
        selectRows(*ListBox1(w), {0, 1, 2});
        AutoDecSave(w)->click();

        ASSERT_EQ(real.seen.size(), 1u) << slowFirstEntry;
        EXPECT_TRUE(real.seen[0].text.contains(slowFirstEntry ? "Dec0002.txt" : "Dec0001.txt"))
            << real.seen[0].text.toStdString();
        EXPECT_TRUE(real.seen[0].activeModal) << slowFirstEntry;
        EXPECT_EQ(real.seen[0].progressDialogsShown, 0) << slowFirstEntry;
        // The third entry comes after the failing one in both passes and so must never be written.
        EXPECT_FALSE(exists(path("Dec0003.txt"))) << slowFirstEntry;
    }
}

// Each box of a batch first hides the progress display.
TEST_F(WindowBatchSave, EveryBoxOfABatchHidesTheProgressFirst)
{
    TForm1& w = listView(makeMails(3));
    makeFolder("Dec0002.txt");
    selectRows(*ListBox1(w), {0, 1, 2});
    AutoDecSave(w)->click();
    ASSERT_EQ(prompter_.progressRuns().size(), 1u);
    // The display counts its hide() calls. One box came up in this batch, so exactly one is
    // expected.
    EXPECT_EQ(prompter_.progressRuns()[0].hides, 1);
    EXPECT_EQ(boxes().size(), 1u);
}

// A prompter whose batches find the entry `name` unreadable while its turn
// lasts, from the progress step that announces it to the next one: the
// entries before and after it are read and written as usual.
class UnreadableInItsTurn : public platform::ScriptedPrompter {
public:
    UnreadableInItsTurn(QString folder, QString name) : folder_(std::move(folder)), name_(std::move(name)) {}

    std::unique_ptr<platform::BatchProgress> batchProgress(QWidget* owner, int total) override
    {
        // Wraps the recording progress, so the steps are still logged. The wrapper keeps a
        // reference to this prompter, which therefore has to outlive the batch.
        return std::make_unique<Progress>(ScriptedPrompter::batchProgress(owner, total), *this);
    }

private:
    class Progress : public platform::BatchProgress {
    public:
        Progress(std::unique_ptr<platform::BatchProgress> recorded, const UnreadableInItsTurn& owner)
            : recorded_(std::move(recorded)), owner_(owner)
        {
        }
        bool advance(int done, const QString& next) override
        {
            // Frees the previous entry before the next one is looked at. For m1, m2, m3 with
            // "m2.eml" as the name: nothing at the first step, m2 blocked at the second, released
            // again at the third.
            unreadable_.reset();
            if (next == owner_.name_)
                unreadable_.emplace(platform::encodeFileName(owner_.folder_ + QLatin1Char('/') + next));
            return recorded_->advance(done, next);
        }

    private:
        std::unique_ptr<platform::BatchProgress> recorded_;
        const UnreadableInItsTurn& owner_;
        // Optional, because the file is blocked for one step only. Should the batch end during
        // that turn, destroying this object releases the file.
        std::optional<UnreadableFile> unreadable_;
    };

    QString folder_;
    QString name_;
};

// An entry that cannot be read is skipped like one whose file is gone: no
// box of its own, nothing written under its number, the batch goes on, and
// the message at the end names it with the reason and counts what was
// written.
TEST_F(WindowBatchSave, AnUnreadableEntryIsSkippedAndNamedWithItsReason)
{
    const QStringList files = makeMails(3);
    ASSERT_EQ(::chmod(platform::encodeFileName(folder()).constData(), 0755), 0);
    {
        // Tries out whether blocking a file has an effect here at all; for root, say, it may still
        // be readable and the test could show nothing. The probe ends with the braces, so m2.eml
        // is readable again before the batch.
        UnreadableFile probe(platform::encodeFileName(files[1]));
        if (probe.readable())
            GTEST_SKIP() << "this system lets every file be read";
    }
    UnreadableInItsTurn prompter(folder(), "m2.eml");
    // From here on the window's dialogs go to this prompter, which is why the checks below ask it
    // for the boxes and not the fixture.
    platform::PrompterInstallation installation(prompter);
    TForm1& w = listView(files);
    selectRows(*ListBox1(w), {0, 1, 2});
    AutoDecSave(w)->click();

    EXPECT_EQ(outputs(), (std::set<std::string>{"Dec0001.txt", "Dec0003.txt"}));
    EXPECT_EQ(fileBytes(path("Dec0003.txt")), savedNumbered(3));
    ASSERT_EQ(prompter.messageBoxes().size(), 1u) << "only the message at the end";
    const QString text = prompter.messageBoxes()[0].text;
    // Three entries were selected and two written, so one line follows: number, name and reason,
    // set apart by two spaces. The reason is taken from errorText(EACCES), so its wording is not
    // repeated here.
    EXPECT_EQ(text, "全ての変換が終わりました。(3 件中 2 件を保存しました)\r\n\r\n"
                    "ファイルを読めないため、次の番号は保存しませんでした (1 件):\r\n"
                    "0002  m2.eml  " + QString::fromStdString(platform::errorText(EACCES)));
    EXPECT_EQ(prompter.messageBoxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(Edit1(w)->text(), "m3.eml");
    EXPECT_EQ(editorText(), QStringLiteral("Subject: 3\n\nこんにちは"));
}

TEST_F(WindowBatchSave, CancelStopsAfterTheCurrentEntry)
{
    TForm1& w = listView(makeMails(5));
    selectRows(*ListBox1(w), {0, 1, 2, 3, 4});
    // The step with two entries done answers that the batch should stop. The second entry is
    // complete by then and the third has not begun, so two outputs exist and Edit1 still names
    // m2.eml.
    prompter_.stopBatchesAt(2);  // asked to stop while the second entry ran
    AutoDecSave(w)->click();

    EXPECT_EQ(outputs(), (std::set<std::string>{"Dec0001.txt", "Dec0002.txt"}));
    EXPECT_EQ(boxTexts(), std::vector<QString>{"変換を中止しました。(5 件中 2 件を保存しました)"});
    EXPECT_EQ(Edit1(w)->text(), "m2.eml");
}

// The batch decodes each entry as the code buttons do and writes what Save
// would write for it.
TEST_F(WindowBatchSave, WritesWhatDecodingAndSavingWrite)
{
    // Inputs that take different ways through the decoder: a mail, percent-encoded text, Shift JIS
    // with stray bytes, blank lines only, an empty file and EUC text.
    const std::vector<std::pair<QByteArray, std::string>> kinds = {
        {"a.eml", kJisMail},
        {"b.txt", "a=%82%A0&b=x+y"},
        {"c.txt", kAwkwardSjis},
        {"d.txt", "\r\n \r\n\t\r\n"},
        {"e.txt", ""},
        {"f.txt", "\xA4\xB3\xA4\xF3\r\nEUC"},
    };
    QStringList files;
    for (const auto& [name, content] : kinds)
        files << makeFile(name, content);
    TForm1& w = listView(files);
    // Set before the batch and left alone afterwards, so the single conversions in the loop below
    // run under the same setting.
    RadioAuto(w)->setChecked(true);
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
        all.push_back(i);
    selectRows(*ListBox1(w), all);
    AutoDecSave(w)->click();
    ASSERT_EQ(boxTexts(), std::vector<QString>{"全ての変換が終わりました。"});

    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        Edit1(w)->setText(QString::fromLatin1(kinds[i].first));
        // Repeats by hand what the batch did for this entry: name it in Edit1, decode it, save the
        // editor's text. The batch is already over, so the two runs cannot mix.
        ASSERT_TRUE(w.DecodeCurrentFile());
        const QString saved = path("saved" + QByteArray::number(i));
        ASSERT_TRUE(w.SaveEditorText(saved));
        // Entry i has the number i + 1. The fixed "000" holds for one-digit numbers only, so
        // `kinds` can have at most nine entries.
        EXPECT_EQ(fileBytes(path("Dec000" + QByteArray::number(i + 1) + ".txt")), fileBytes(saved)) << kinds[i].first.constData();
    }
}

// ---------------------------------------------------------------- Exit and the File menu

TEST_F(WindowSaving, ExitRemovesTheViewTemporaryFile)
{
    for (bool byMenu : {false, true}) {
        TForm1& w = openShownWindow();
        // The folder has to exist before a file can be put into it; an output stream does not
        // create folders.
        dataHome_.makePrivateFolder();
        {
            std::ofstream stale(dataHome_.viewTemporaryFile());
            stale << "left over";
        }
        ASSERT_TRUE(viewTemporaryFileExists());
        if (byMenu)
            ExitX1(w)->trigger();
        else
            ExitButton(w)->click();
        EXPECT_FALSE(viewTemporaryFileExists()) << byMenu;
        EXPECT_FALSE(w.isVisible()) << "the window is closed";
        // Gives up the closed window, so that the second pass starts with a fresh one.
        closeWindow();
    }
}

// With the private folder a link to another folder, a "$$$1.$$$" found
// there is someone's file, not a leftover: neither a conversion nor Exit
// removes it.
TEST_F(WindowSaving, NothingIsRemovedThroughAPrivateFolderThatIsALink)
{
    const std::filesystem::path elsewhere = dataHome_.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // Only the parent is made. If the private folder itself existed, creating the link under its
    // name would fail.
    std::filesystem::create_directories(dataHome_.privateFolder().parent_path());
    std::filesystem::create_directory_symlink(elsewhere, dataHome_.privateFolder());
    {
        std::ofstream kept(elsewhere / "$$$1.$$$");
        kept << "kept";
    }
    const QString plain = makeFile("b.txt", "\r\n");
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({plain});
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    EXPECT_EQ(Memo1(w)->toPlainText(), "") << "the plain-text path needs no temporary file";
    // Checked once after the conversion and again after Exit, so a failure tells which of the two
    // removed the file.
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "$$$1.$$$"));
    ExitButton(w)->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "$$$1.$$$"));
}

TEST_F(WindowSaving, ClosingOtherwiseLeavesTheViewTemporaryFile)
{
    TForm1& w = openShownWindow();
    // The file must exist beforehand but may be empty, as the test only asks whether it is still
    // there. Closing the window by close() must not clean up as the Exit commands do.
    std::filesystem::create_directories(dataHome_.viewTemporaryFile().parent_path());
    {
        std::ofstream stale(dataHome_.viewTemporaryFile());
    }
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(viewTemporaryFileExists());
}

TEST_F(WindowSaving, ExitWithoutATemporaryFileJustCloses)
{
    TForm1& w = openShownWindow();
    ASSERT_FALSE(viewTemporaryFileExists());
    ExitButton(w)->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowSaving, FileMenuEnablesSaveAndPrintOnlyWithText)
{
    TForm1& w = openShownWindow();
    const auto openMenu = [&] {
        // popup() returns at once, unlike exec(), so the test can look at the items while the menu
        // is open. The wait makes sure that it really is on the screen.
        FileF1(w)->popup(w.mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FileF1(w)));
    };

    openMenu();
    EXPECT_FALSE(SaveS1(w)->isEnabled());
    EXPECT_FALSE(Print1(w)->isEnabled());
    EXPECT_TRUE(PrinterSetup1(w)->isEnabled());
    EXPECT_TRUE(ExitX1(w)->isEnabled());
    FileF1(w)->hide();
    EXPECT_FALSE(SaveS1(w)->isEnabled()) << "closed, the menu leaves them as the editor says";
    EXPECT_FALSE(Print1(w)->isEnabled());

    decodeInListView(w, makeFile("a.eml", kJisMail), &JISB);
    openMenu();
    EXPECT_TRUE(SaveS1(w)->isEnabled());
    EXPECT_TRUE(Print1(w)->isEnabled());
    FileF1(w)->hide();

    // Emptying the editor by hand must disable the items again, just as if nothing had been
    // decoded.
    Memo1(w)->clear();
    openMenu();
    EXPECT_FALSE(SaveS1(w)->isEnabled());
    EXPECT_FALSE(Print1(w)->isEnabled());
    FileF1(w)->hide();

    // The buttons stay enabled even though the editor is empty at this point; with no text,
    // SaveButton1 answers with a notice.
    EXPECT_TRUE(SaveButton1(w)->isEnabled());
    EXPECT_TRUE(AutoDecSave(w)->isEnabled());
    EXPECT_TRUE(ExitButton(w)->isEnabled());
}

// Ctrl+S and Ctrl+P work exactly when Save and Print of the File menu are
// enabled, whether or not the menu has been opened: they follow the editor.
TEST_F(WindowSaving, SaveAndPrintKeysWorkExactlyWhenTheirItemsAreEnabled)
{
    TForm1& w = openShownWindow();
    // Qt delivers shortcuts only in the active window, so without this the keys would do nothing
    // and the first checks would pass for the wrong reason.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto pressKeys = [&] {
        // Sent to the window handle and not to one widget, so the key takes the way of real input
        // through Qt's shortcut handling.
        QTest::keyClick(w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(w.windowHandle(), Qt::Key_P, Qt::ControlModifier);
    };
    const auto openAndCloseMenu = [&] {
        FileF1(w)->popup(w.mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FileF1(w)));
        FileF1(w)->hide();
    };

    for (bool menuOpened : {false, true}) {
        if (menuOpened)
            openAndCloseMenu();
        EXPECT_FALSE(SaveS1(w)->isEnabled()) << menuOpened;
        EXPECT_FALSE(Print1(w)->isEnabled()) << menuOpened;
        pressKeys();
        EXPECT_TRUE(prompter_.saveDialogs().empty()) << menuOpened;
        EXPECT_TRUE(prompter_.printDialogs().empty()) << menuOpened;
        // A disabled item swallows its key entirely: not even the notice about missing data
        // appears, as it would from SaveButton1.
        EXPECT_TRUE(boxes().empty()) << menuOpened;
    }

    decodeInListView(w, makeFile("a.eml", kJisMail), &JISB);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(SaveS1(w)->isEnabled());
    EXPECT_TRUE(Print1(w)->isEnabled());
    pressKeys();
    // One dialog for each key. Both are cancelled for want of an answer, so the text stays as it
    // is.
    EXPECT_EQ(prompter_.saveDialogs().size(), 1u);
    EXPECT_EQ(prompter_.printDialogs().size(), 1u);

    clickRow(*ListBox1(w), 0);
    w.HandleDroppedFiles({path("a.eml")});  // empties the editor
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_FALSE(SaveS1(w)->isEnabled());
    EXPECT_FALSE(Print1(w)->isEnabled());
    pressKeys();
    // The counts add up over the whole test, so an unchanged 1 means that the last key presses
    // opened nothing.
    EXPECT_EQ(prompter_.saveDialogs().size(), 1u);
    EXPECT_EQ(prompter_.printDialogs().size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowSaving, FileMenuItemsInTheirOrder)
{
    TForm1& w = openShownWindow();
    const QList<QAction*> items = FileF1(w)->actions();
    // Six with the two separators, which are actions as well. The size is asserted first because
    // the indexing below needs it.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0], SaveS1(w));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], Print1(w));
    EXPECT_EQ(items[3], PrinterSetup1(w));
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(items[5], ExitX1(w));
    EXPECT_EQ(Print1(w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

}  // namespace
