// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The view options of the main window: the two font commands and their
// shared dialog, line wrapping and the edit mode, the About box.

#include "window_fixture.h"

#include "mainwindow/browser/tdrivecombobox.h"
#include "platform/design_font.h"

#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using namespace window_test;

// Drives a shown main window through its menu actions and checks what reaches its widgets, its
// settings and its message boxes. Font dialogs are scripted: a test queues answers in prompter_
// before it triggers a command, each dialog takes the next one, and std::nullopt or a used-up
// queue counts as a cancel. The prompter also records the font each dialog started from, which
// shows what the two font commands share. Sizes are read back from the settings after the window
// has closed, and then through a second window.
class WindowViewOptions : public WindowTest {
protected:
    // Reads through a TRegIO of its own, so the result is what was stored and not what a window
    // still holds. A test calls it after closeWindow(), since the sizes are written at exit.
    static int storedInteger(const std::string& name)
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        return regIO.ReadInteger(name);
    }
    // The QFont constructor sets a size in points, which the tests later read back with
    // pointSize(); a font sized in pixels would give -1 there.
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
        // The parameter is a copy, so the caller's font stays as it was queued for the dialog.
        platform::setFace(font, font.family());
        return font;
    }
};

TEST_F(WindowViewOptions, EditorFontChosenOrCancelled)
{
    TForm1& w = openShownWindow();
    const QFont original = Memo1(w)->font();
    // One answer for each trigger below: the first is cancelled, the second chooses 20 points in
    // bold.
    prompter_.answerFontDialogs({std::nullopt, pointFont("Noto Sans CJK JP", 20, true)});

    EditerFontE1(w)->trigger();
    ASSERT_EQ(prompter_.fontDialogs().size(), 1u);
    EXPECT_EQ(prompter_.fontDialogs()[0].initialFont, original) << "the dialog starts from the editor's font";
    EXPECT_EQ(prompter_.fontDialogs()[0].owner, &w);
    EXPECT_EQ(Memo1(w)->font(), original) << "cancelled";

    EditerFontE1(w)->trigger();
    EXPECT_EQ(Memo1(w)->font().pointSize(), 20);
    EXPECT_TRUE(Memo1(w)->font().bold());
    EXPECT_EQ(Edit1(w)->font().pointSize(), QApplication::font().pointSize()) << "the lists keep theirs";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowViewOptions, ListFontGoesToTheFolderListTheFileListAndTheFileField)
{
    TForm1& w = openShownWindow();
    // These four fonts are noted before the command, because the checks below need them to prove
    // that the list font does not spread to their widgets.
    const QFont dropped = ListBox1(w)->font();
    const QFont drives = DriveComboBox1(w)->font();
    const QFont masks = MaskCombo1(w)->font();
    const QFont editor = Memo1(w)->font();
    const QFont chosen = pointFont("Noto Sans CJK JP", 15);
    prompter_.answerFontDialogs({chosen});

    FontF1(w)->trigger();
    ASSERT_EQ(prompter_.fontDialogs().size(), 1u);
    EXPECT_EQ(prompter_.fontDialogs()[0].initialFont, platform::designFont(12))
        << "at the first use the dialog holds its own font, not the lists'";
    EXPECT_EQ(DirectoryListBox1(w)->font(), asApplied(chosen));
    EXPECT_EQ(FileListBox1(w)->font(), asApplied(chosen));
    EXPECT_EQ(Edit1(w)->font(), asApplied(chosen));
    EXPECT_EQ(ListBox1(w)->font(), dropped);
    EXPECT_EQ(DriveComboBox1(w)->font(), drives);
    EXPECT_EQ(MaskCombo1(w)->font(), masks);
    EXPECT_EQ(Memo1(w)->font(), editor);

    const QFont lists = Edit1(w)->font();
    FontF1(w)->trigger();  // cancelled: the script is used up
    EXPECT_EQ(Edit1(w)->font(), lists);
}

TEST_F(WindowViewOptions, ListDialogAfterTheEditorDialogStartsFromTheEditorFont)
{
    TForm1& w = openShownWindow();
    const QFont editorFont = Memo1(w)->font();
    const QFont chosen = pointFont("Noto Sans CJK JP", 18);
    // The four answers follow the triggers: editor cancelled, lists cancelled, editor chosen,
    // lists cancelled. The second dialog shows that a cancelled editor dialog still leaves its
    // starting font behind, the fourth that a chosen font is left there as well.
    prompter_.answerFontDialogs({std::nullopt, std::nullopt, chosen, std::nullopt});

    EditerFontE1(w)->trigger();
    FontF1(w)->trigger();
    EditerFontE1(w)->trigger();
    FontF1(w)->trigger();
    ASSERT_EQ(prompter_.fontDialogs().size(), 4u);
    EXPECT_EQ(prompter_.fontDialogs()[1].initialFont, editorFont) << "the font the editor dialog was given";
    EXPECT_EQ(prompter_.fontDialogs()[3].initialFont, asApplied(chosen)) << "the font chosen in the editor dialog";
}

// The current-file field and its panel grow with a list font that needs
// more than their designed heights, and keep those heights otherwise.
TEST_F(WindowViewOptions, CurrentFileFieldIsTallEnoughForTheListFont)
{
    TForm1& w = openShownWindow();
    // The designed heights, checked before any font is chosen; the same 25 and 26 must come back
    // at the end.
    EXPECT_EQ(Edit1(w)->height(), 25);
    EXPECT_EQ(EditPanel(w)->height(), 26);
    prompter_.answerFontDialogs({pointFont("Noto Sans CJK JP", 14), pointFont("Noto Sans CJK JP", 9)});

    FontF1(w)->trigger();
    // Layout changes are delivered as posted events, so the geometry is current only after they
    // have been processed.
    QApplication::processEvents();
    const int needed = QFontMetrics(Edit1(w)->font()).height();
    EXPECT_GT(Edit1(w)->height(), 25);
    EXPECT_GE(Edit1(w)->height(), Edit1(w)->sizeHint().height());
    // The contents rectangle leaves out the frame, so this asks that the text itself fits and not
    // just the widget's outer height.
    EXPECT_GE(Edit1(w)->contentsRect().height(), needed);
    // QRect::bottom() is top + height - 1, hence the + 1: a field at y 0 with height 25 has bottom
    // 24 and needs a panel of 25.
    EXPECT_GE(EditPanel(w)->height(), Edit1(w)->geometry().bottom() + 1) << "the panel holds the whole field";
    // Both points are mapped to window coordinates, as positions relative to different parents
    // could not be compared.
    EXPECT_GE(ExitFileName(w)->mapTo(&w, QPoint()).y(), EditPanel(w)->mapTo(&w, QPoint(0, EditPanel(w)->height())).y())
        << "the panels below move down";

    // The second answer, 9 points, needs less than the designed height, so the field must shrink
    // back and not keep its grown size.
    FontF1(w)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Edit1(w)->height(), 25);
    EXPECT_EQ(EditPanel(w)->height(), 26);
}

TEST_F(WindowViewOptions, ChosenSizesAreWhatTheWindowWritesAtExit)
{
    TForm1& w = openShownWindow();
    prompter_.answerFontDialogs({pointFont("Noto Sans CJK JP", 20), platform::designFont(16)});
    EditerFontE1(w)->trigger();
    FontF1(w)->trigger();
    // Pixels become points by 72 / dpi: at 96 dpi, 16 pixels give 12 points. It is worked out
    // before closeWindow() because it needs the open window's resolution.
    const int pixelsAsPoints = static_cast<int>(std::lround(16 * 72.0 / w.logicalDpiY()));
    closeWindow();
    EXPECT_EQ(storedInteger("Editor Font Size"), 20);
    EXPECT_EQ(storedInteger("ListBox Font Size"), pixelsAsPoints) << "a size in pixels is written in points";
    EXPECT_EQ(storedOption("Editor Font Name"), "Noto Sans CJK JP");

    // A new window has to take its fonts from the stored values, which closes the circle from
    // dialog to settings and back.
    TForm1& again = openShownWindow();
    EXPECT_EQ(Memo1(again)->font().pointSize(), 20);
    EXPECT_EQ(Edit1(again)->font().pointSize(), pixelsAsPoints);
}

TEST_F(WindowViewOptions, WrapFromEitherMenu)
{
    TForm1& w = openShownWindow();
    ASSERT_FALSE(WordWrap1(w)->isChecked());
    // The order makes each item switch wrapping in both directions: WordWrap1 on, K1 off, K1 on,
    // WordWrap1 off.
    for (QAction* item : {WordWrap1(w), K1(w), K1(w), WordWrap1(w)}) {
        const bool wasOn = WordWrap1(w)->isChecked();
        item->trigger();
        EXPECT_EQ(WordWrap1(w)->isChecked(), !wasOn) << item->text().toStdString();
        EXPECT_EQ(Memo1(w)->lineWrapMode(), wasOn ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        EXPECT_FALSE(K1(w)->isChecked()) << "the pop-up item shows no mark of its own";
    }
}

TEST_F(WindowViewOptions, EditModeDecidesWhetherTypingChangesTheText)
{
    TForm1& w = openShownWindow();
    Memo1(w)->setPlainText("abc");
    Memo1(w)->setFocus();
    ASSERT_FALSE(EditE1(w)->isChecked());
    QTest::keyClicks(Memo1(w), "z");
    EXPECT_EQ(editorText(), "abc");

    EditE1(w)->trigger();
    EXPECT_TRUE(EditE1(w)->isChecked());
    // setPlainText() leaves the cursor at the start, where the key would give "zabc".
    Memo1(w)->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo1(w), "z");
    EXPECT_EQ(editorText(), "abcz");

    EditE1(w)->trigger();
    EXPECT_FALSE(EditE1(w)->isChecked());
    QTest::keyClicks(Memo1(w), "y");
    EXPECT_EQ(editorText(), "abcz");
}

// In edit mode every Enter key does what Return does: it breaks no line,
// whatever is held with it, and no line separator gets into the text.
TEST_F(WindowViewOptions, NoEnterKeyBreaksALineInEditMode)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier},
    };
    TForm1& w = openShownWindow();
    EditE1(w)->trigger();
    // Without this a read-only editor would ignore the Enter keys too, and the first checks in the
    // loop would pass for the wrong reason.
    ASSERT_FALSE(Memo1(w)->isReadOnly());
    Memo1(w)->setFocus();
    for (const auto& k : keys) {
        // Each key starts from fresh text with the cursor between the letters, where a break would
        // split "a" from "b".
        Memo1(w)->setPlainText("ab");
        Memo1(w)->moveCursor(QTextCursor::Start);
        Memo1(w)->moveCursor(QTextCursor::NextCharacter);
        QTest::keyClick(Memo1(w), k.key, k.modifiers);
        EXPECT_EQ(Memo1(w)->toPlainText(), "ab") << k.name;
        EXPECT_EQ(Memo1(w)->document()->blockCount(), 1) << k.name;
        // Qt's own Shift+Return inserts U+2028, which starts no new block, so the block count
        // misses it. toPlainText() turns it into a line feed; only the raw text still holds the
        // character itself.
        EXPECT_FALSE(Memo1(w)->document()->toRawText().contains(QChar::LineSeparator)) << k.name;
        QTest::keyClicks(Memo1(w), "z");
        EXPECT_EQ(Memo1(w)->toPlainText(), "azb") << k.name << ": the cursor stays where it was";
    }
}

TEST_F(WindowViewOptions, AboutBoxNamesTheProgramItsVersionAndItsMaker)
{
    TForm1& w = openShownWindow();
    AboutA1(w)->trigger();
    ASSERT_EQ(boxTexts().size(), 1u);
    const QString text = boxTexts()[0];
    EXPECT_EQ(text, QStringLiteral("Sorafumi\r\nVer.2.06.0\r\n\r\nKumoden"));
    // The mask keeps the bits that choose the buttons, so an icon flag would not disturb the
    // comparison.
    EXPECT_EQ(boxes()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
}

}  // namespace
