// The view options of the main window: the two font commands and their
// shared dialog, line wrapping and the edit mode, the About box.

#include "window_fixture.h"

#include "mainwindow/browser/tdrivecombobox.h"
#include "platform/design_font.h"

#include <QMenu>

namespace {

using namespace window_test;

// Triggers the view commands of a shown main window and checks fonts, wrapping, edit mode and
// message boxes afterwards. Font dialogs don't wait for a user: a test first queues answers on
// prompter_, each trigger of a font command takes the next one, and std::nullopt stands for a
// cancelled dialog. The prompter also records the font and owner each dialog was opened with, so
// tests can follow how one dialog's font carries over to the next. Stored settings are read back
// after closeWindow(), because closing the window is what writes them.
class WindowViewOptions : public WindowTest {
protected:
    static int storedInteger(const std::string& name)
    {
        // A TRegIO of its own reads the stored value, independently of the window's objects. The
        // key has to be selected before the read, since ReadInteger is given just the value name.
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        return regIO.ReadInteger(name);
    }
    static QFont pointFont(const QString& family, int points, bool bold = false)
    {
        QFont font(family, points);
        font.setBold(bold);
        return font;
    }
    // A chosen font as the windows apply it: its face, with the Japanese
    // face behind it.
    static QFont asApplied(QFont font)
    {
        // QFont equality also compares the list of fallback families, so a bare pointFont() would
        // not equal a font that a window has applied. Expected values go through the same setFace
        // call for that reason.
        platform::setFace(font, font.family());
        return font;
    }
};

TEST_F(WindowViewOptions, EditorFontChosenOrCancelled)
{
    TForm1& w = openShownWindow();
    const QFont original = w.Memo1->font();
    // The first trigger is cancelled and the second gets a bold 20 point font, so one window shows
    // both outcomes.
    prompter_.answerFontDialogs({std::nullopt, pointFont("Noto Sans CJK JP", 20, true)});

    w.EditerFontE1->trigger();
    // ASSERT rather than EXPECT, because the next lines index the first recorded dialog.
    ASSERT_EQ(prompter_.fontDialogs().size(), 1u);
    EXPECT_EQ(prompter_.fontDialogs()[0].initialFont, original) << "the dialog starts from the editor's font";
    EXPECT_EQ(prompter_.fontDialogs()[0].owner, &w);
    EXPECT_EQ(w.Memo1->font(), original) << "cancelled";

    w.EditerFontE1->trigger();
    EXPECT_EQ(w.Memo1->font().pointSize(), 20);
    EXPECT_TRUE(w.Memo1->font().bold());
    EXPECT_EQ(w.Edit1->font().pointSize(), QApplication::font().pointSize()) << "the lists keep theirs";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowViewOptions, ListFontGoesToTheFolderListTheFileListAndTheFileField)
{
    TForm1& w = openShownWindow();
    // These four controls must not follow the list font, so their fonts are noted before the
    // command runs and compared after it.
    const QFont dropped = w.ListBox1->font();
    const QFont drives = w.DriveComboBox1->font();
    const QFont masks = w.MaskCombo1->font();
    const QFont editor = w.Memo1->font();
    const QFont chosen = pointFont("Noto Sans CJK JP", 15);
    prompter_.answerFontDialogs({chosen});

    w.FontF1->trigger();
    ASSERT_EQ(prompter_.fontDialogs().size(), 1u);
    EXPECT_EQ(prompter_.fontDialogs()[0].initialFont, platform::designFont(12))
        << "at the first use the dialog holds its own font, not the lists'";
    EXPECT_EQ(w.DirectoryListBox1->font(), asApplied(chosen));
    EXPECT_EQ(w.FileListBox1->font(), asApplied(chosen));
    EXPECT_EQ(w.Edit1->font(), asApplied(chosen));
    EXPECT_EQ(w.ListBox1->font(), dropped);
    EXPECT_EQ(w.DriveComboBox1->font(), drives);
    EXPECT_EQ(w.MaskCombo1->font(), masks);
    EXPECT_EQ(w.Memo1->font(), editor);

    const QFont lists = w.Edit1->font();
    w.FontF1->trigger();  // cancelled: the script is used up
    EXPECT_EQ(w.Edit1->font(), lists);
}

TEST_F(WindowViewOptions, ListDialogAfterTheEditorDialogStartsFromTheEditorFont)
{
    TForm1& w = openShownWindow();
    const QFont editorFont = w.Memo1->font();
    const QFont chosen = pointFont("Noto Sans CJK JP", 18);
    // Four triggers alternate between the two commands: editor cancelled, list cancelled, editor
    // given 18 points, list cancelled. Dialogs 1 and 3 are the list ones, and what they start from
    // shows what the editor dialog before them left behind, first its initial font and then the
    // chosen one.
    prompter_.answerFontDialogs({std::nullopt, std::nullopt, chosen, std::nullopt});

    w.EditerFontE1->trigger();
    w.FontF1->trigger();
    w.EditerFontE1->trigger();
    w.FontF1->trigger();
    ASSERT_EQ(prompter_.fontDialogs().size(), 4u);
    EXPECT_EQ(prompter_.fontDialogs()[1].initialFont, editorFont) << "the font the editor dialog was given";
    EXPECT_EQ(prompter_.fontDialogs()[3].initialFont, asApplied(chosen)) << "the font chosen in the editor dialog";
}

// The current-file field and its panel grow with a list font that needs
// more than their designed heights, and keep those heights otherwise.
TEST_F(WindowViewOptions, CurrentFileFieldIsTallEnoughForTheListFont)
{
    TForm1& w = openShownWindow();
    EXPECT_EQ(w.Edit1->height(), 25);
    EXPECT_EQ(w.EditPanel->height(), 26);
    // The 14 point font has to outgrow the designed 25 pixels and the 9 point font has to fit them
    // again, so growing and shrinking back are both covered.
    prompter_.answerFontDialogs({pointFont("Noto Sans CJK JP", 14), pointFont("Noto Sans CJK JP", 9)});

    w.FontF1->trigger();
    // Layout changes are carried out from the event loop, so the heights are read after the
    // pending events have run.
    QApplication::processEvents();
    const int needed = QFontMetrics(w.Edit1->font()).height();
    EXPECT_GT(w.Edit1->height(), 25);
    EXPECT_GE(w.Edit1->height(), w.Edit1->sizeHint().height());
    EXPECT_GE(w.Edit1->contentsRect().height(), needed);
    // QRect::bottom() is top + height - 1, so a field at y 0 with height 30 has bottom 29. The + 1
    // gives the height the panel needs to contain it.
    EXPECT_GE(w.EditPanel->height(), w.Edit1->geometry().bottom() + 1) << "the panel holds the whole field";
    // Both points are mapped to the main window, since y values relative to different parents
    // can't be compared.
    EXPECT_GE(w.ExitFileName->mapTo(&w, QPoint()).y(), w.EditPanel->mapTo(&w, QPoint(0, w.EditPanel->height())).y())
        << "the panels below move down";

    w.FontF1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.Edit1->height(), 25);
    EXPECT_EQ(w.EditPanel->height(), 26);
}

TEST_F(WindowViewOptions, ChosenSizesAreWhatTheWindowWritesAtExit)
{
    TForm1& w = openShownWindow();
    prompter_.answerFontDialogs({pointFont("Noto Sans CJK JP", 20), platform::designFont(16)});
    w.EditerFontE1->trigger();
    w.FontF1->trigger();
    // designFont(16) is sized in pixels and a point is 1/72 inch. At 96 dpi the result is 16 * 72
    // / 96 = 12 points; the real dpi is asked for so that the test holds on other screens.
    const int pixelsAsPoints = static_cast<int>(std::lround(16 * 72.0 / w.logicalDpiY()));
    closeWindow();
    EXPECT_EQ(storedInteger("Editor Font Size"), 20);
    EXPECT_EQ(storedInteger("ListBox Font Size"), pixelsAsPoints) << "a size in pixels is written in points";
    EXPECT_EQ(storedOption("Editor Font Name"), "Noto Sans CJK JP");

    // A second window has to pick up the stored sizes, which proves that the written values can be
    // read back as well.
    TForm1& again = openShownWindow();
    EXPECT_EQ(again.Memo1->font().pointSize(), 20);
    EXPECT_EQ(again.Edit1->font().pointSize(), pixelsAsPoints);
}

TEST_F(WindowViewOptions, WrapFromEitherMenu)
{
    TForm1& w = openShownWindow();
    ASSERT_FALSE(w.WordWrap1->isChecked());
    // The mode goes on, off, on, off in this order, so each of the two items switches wrapping
    // both on and off.
    for (QAction* item : {w.WordWrap1, w.K1, w.K1, w.WordWrap1}) {
        const bool wasOn = w.WordWrap1->isChecked();
        item->trigger();
        EXPECT_EQ(w.WordWrap1->isChecked(), !wasOn) << item->text().toStdString();
        // wasOn is the state before the trigger, so a true value here means that wrapping has just
        // been switched off.
        EXPECT_EQ(w.Memo1->lineWrapMode(), wasOn ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        EXPECT_FALSE(w.K1->isChecked()) << "the pop-up item shows no mark of its own";
    }
}

TEST_F(WindowViewOptions, EditModeDecidesWhetherTypingChangesTheText)
{
    TForm1& w = openShownWindow();
    w.Memo1->setPlainText("abc");
    w.Memo1->setFocus();
    ASSERT_FALSE(w.EditE1->isChecked());
    QTest::keyClicks(w.Memo1, "z");
    EXPECT_EQ(editorText(), "abc");

    w.EditE1->trigger();
    EXPECT_TRUE(w.EditE1->isChecked());
    // setPlainText leaves the cursor at the start, so without this move the typed letter would
    // give "zabc".
    w.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Memo1, "z");
    EXPECT_EQ(editorText(), "abcz");

    w.EditE1->trigger();
    EXPECT_FALSE(w.EditE1->isChecked());
    QTest::keyClicks(w.Memo1, "y");
    EXPECT_EQ(editorText(), "abcz");
}

TEST_F(WindowViewOptions, AboutBoxNamesTheProgramItsVersionAndItsMaker)
{
    TForm1& w = openShownWindow();
    w.AboutA1->trigger();
    ASSERT_EQ(boxTexts().size(), 1u);
    const QString text = boxTexts()[0];
    EXPECT_EQ(text, QStringLiteral("Sorafumi\r\nVer.2.06.0\r\n\r\nKumoden"));
    // The mask strips icon and other option bits, so the check concerns the set of buttons alone.
    EXPECT_EQ(boxes()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
}

}  // namespace
