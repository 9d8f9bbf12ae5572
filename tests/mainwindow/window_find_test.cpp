// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The find bar of the main window and of the view window: Ctrl+F opens it
// under the text, F3, Shift+F3, Enter and Shift+Enter go from match to
// match and round the ends with a note, the check box matches the case, the
// matches are counted, Escape closes it. It searches the whole text, also
// while the editor is being filled and in the lines view, and the window's
// own keys keep their meaning.

#include "window_fixture.h"

#include "mainwindow/editor_fill.h"
#include "mainwindow/find_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextBlock>
#include <QToolButton>

namespace {

using namespace window_test;

// The notes are compared word for word, so a change to the wording in the find bar has to be made
// here too.
const QString kWrappedToStart = QStringLiteral("末尾まで検索しました。先頭から続けます。");
const QString kWrappedToEnd = QStringLiteral("先頭まで検索しました。末尾から続けます。");
const QString kNotFound = QStringLiteral("見つかりませんでした。");
const QString kWaiting = QStringLiteral("一致した箇所を読み込んでいます…");

// The search for the name starts at the bar given, so the same helpers serve the bar of the main
// window and that of the view window.
template <class Control>
Control* part(FindBar* bar, const char* name)
{
    return form1_controls::named<Control>(*bar, name);
}
QLineEdit* FindField(FindBar* bar) { return part<QLineEdit>(bar, "FindField"); }
QCheckBox* FindMatchCase(FindBar* bar) { return part<QCheckBox>(bar, "FindMatchCase"); }

class WindowFind : public WindowTest {
protected:
    // A shown, active window with `text` (lines joined by "\n") decoded
    // from a Shift JIS file by the Shift JIS button.
    TForm1& withText(const QString& text, const QByteArray& name = "a.txt")
    {
        // The file gets CRLF line ends, and the decode turns them back into "\n", so the editor
        // ends up with `text` as it was given.
        QString crlf = text;
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // The text goes through the code page into the file, so a test may only use characters
        // that the code page has.
        makeFile(name, platform::toCodePage(crlf));
        TForm1& w = openShownWindow();
        activate(w);
        clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), QString::fromLatin1(name)));
        SJISB(w)->click();
        return w;
    }

    static void activate(QWidget& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Keys as the window gets them, to the control with the focus.
    static void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // windowHandle() is null until the window has been created on the screen, so the window
        // has to be shown before keys are sent to it.
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    static void typeText(QWidget& window, const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window.windowHandle(), *c);
    }

    // Opens the bar with Ctrl+F and puts `term` in its field.
    static FindBar* openWith(QWidget& window, FindBar* bar, const QString& term)
    {
        press(window, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(bar->isVisible());
        // setText replaces the term of an earlier search, and an empty `term` leaves the field
        // empty.
        FindField(bar)->setText(term);
        return bar;
    }

    // Once the events so far have been run (a change of the text is seen
    // then), waits for the count.
    static bool counted(FindBar* bar)
    {
        // Without this a count that is due but not yet started would look finished, and the caller
        // would read the number for the old text or term.
        QCoreApplication::processEvents();
        // False after 30 seconds without a result, which is why the callers stop the test at that
        // point and do not compare an old count.
        return QTest::qWaitFor([bar] { return !bar->counting(); }, 30000);
    }

    static QString selectedInEditor(TForm1& w) { return Memo1(w)->textCursor().selectedText(); }
    // Lines count from 0. The block is the one at the cursor's position, which is the line of the
    // match as long as the term has no line break in it.
    static int selectedLine(TForm1& w) { return Memo1(w)->textCursor().block().blockNumber(); }
};

TEST_F(WindowFind, CtrlFOpensTheBarUnderTheEditorWithTheFocusInItsField)
{
    TForm1& w = withText(QStringLiteral("one\ntwo"));
    FindBar* bar = FindBar1(w);
    EXPECT_FALSE(bar->isVisible()) << "the window opens as designed";
    // The focus starts in the editor, so finding it in the field afterwards shows that Ctrl+F
    // moved it.
    Memo1(w)->setFocus();

    press(w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(FindField(bar)->hasFocus());
    // The two positions can be compared because the bar and the editor have the same parent, as
    // the next line checks.
    EXPECT_GT(bar->y(), Memo1(w)->geometry().bottom()) << "under the editor";
    EXPECT_EQ(bar->parentWidget(), Memo1(w)->parentWidget());
    EXPECT_EQ(part<QLabel>(bar, "FindLabel")->text(), "検索:");
    EXPECT_EQ(part<QLabel>(bar, "FindLabel")->buddy(), FindField(bar));
    EXPECT_EQ(FindMatchCase(bar)->text(), "大文字と小文字を区別");
    for (const char* name : {"FindField", "FindPrevious", "FindNext", "FindMatchCase", "FindClose", "FindNote", "FindCount"})
        EXPECT_FALSE(part<QWidget>(bar, name)->accessibleName().isEmpty()) << name;

    FindField(bar)->setText(QStringLiteral("two"));
    press(w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(FindField(bar)->selectedText(), "two") << "Ctrl+F again selects the term";
}

TEST_F(WindowFind, NextAndPreviousGoRoundTheEndsWithANote)
{
    TForm1& w = withText(QStringLiteral("abc\nx abc\nnone\nabc y"));
    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("abc"));
    const struct {
        const char* what;
        std::function<void()> keys;
        int line;
        QString note;
        QString count;
    } steps[] = {
        {"Enter", [&] { press(w, Qt::Key_Return); }, 0, QString(), "1 / 3 件"},
        {"F3", [&] { press(w, Qt::Key_F3); }, 1, QString(), "2 / 3 件"},
        {"the next button", [&] { part<QToolButton>(bar, "FindNext")->click(); }, 3, QString(), "3 / 3 件"},
        {"Enter at the last", [&] { press(w, Qt::Key_Enter); }, 0, kWrappedToStart, "1 / 3 件"},
        {"Shift+Enter at the first", [&] { press(w, Qt::Key_Return, Qt::ShiftModifier); }, 3, kWrappedToEnd, "3 / 3 件"},
        {"Shift+F3", [&] { press(w, Qt::Key_F3, Qt::ShiftModifier); }, 1, QString(), "2 / 3 件"},
        {"the previous button", [&] { part<QToolButton>(bar, "FindPrevious")->click(); }, 0, QString(), "1 / 3 件"},
    };
    for (const auto& step : steps) {
        step.keys();
        EXPECT_EQ(selectedInEditor(w), "abc") << step.what;
        EXPECT_EQ(selectedLine(w), step.line) << step.what;
        // A step that does not go round an end expects an empty note, so the note of the step
        // before has to be cleared.
        EXPECT_EQ(bar->note(), step.note) << step.what;
        ASSERT_TRUE(counted(bar));
        EXPECT_EQ(bar->countText(), step.count) << step.what;
    }
    EXPECT_TRUE(FindField(bar)->hasFocus()) << "the field keeps the focus";
    EXPECT_TRUE(boxes().empty()) << "notes are in the bar, never in a box";

    // Changing one letter leaves no match. Enter then gives a note in the bar, and the count shows
    // a plain zero without a position.
    FindField(bar)->setText(QStringLiteral("abd"));
    press(w, Qt::Key_Return);
    EXPECT_EQ(bar->note(), kNotFound);
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "0 件");
    EXPECT_TRUE(boxes().empty());
}

// Going on from where the user put the cursor counts the matches before it.
TEST_F(WindowFind, TheSearchGoesOnFromTheCursor)
{
    TForm1& w = withText(QStringLiteral("ab\nab\nab\nab"));
    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("ab"));
    // The cursor is at the start of the third line with nothing selected, so F3 takes the match
    // right there and not the one after it. Two matches lie before it, which makes it number 3 of
    // 4.
    QTextCursor cursor(Memo1(w)->document()->findBlockByNumber(2));
    Memo1(w)->setTextCursor(cursor);
    press(w, Qt::Key_F3);
    EXPECT_EQ(selectedLine(w), 2);
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "3 / 4 件");
}

TEST_F(WindowFind, TheCheckBoxMatchesTheCase)
{
    TForm1& w = withText(QStringLiteral("Sorafumi\nsorafumi\nSORAFUMI"));
    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("sorafumi"));
    ASSERT_TRUE(counted(bar));
    // No match has been gone to yet, so the count has only the total. The form "1 / 3 件" appears
    // once a match is selected.
    EXPECT_EQ(bar->countText(), "3 件");
    press(w, Qt::Key_Return);
    EXPECT_EQ(selectedInEditor(w), "Sorafumi");

    FindMatchCase(bar)->click();
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "1 件");
    // The search goes on from the first line, where "Sorafumi" is still selected and no longer
    // counts as a match, and reaches the lower-case word on the second.
    press(w, Qt::Key_F3);
    EXPECT_EQ(selectedInEditor(w), "sorafumi");
    press(w, Qt::Key_F3);
    EXPECT_EQ(selectedInEditor(w), "sorafumi") << "the only one, found again";
    EXPECT_EQ(bar->note(), kWrappedToStart);
}

// Full-width and half-width forms are different characters; without the
// check box only ASCII letters match the other case.
TEST_F(WindowFind, FindsFullWidthAndHalfWidthFormsOnlyAsTyped)
{
    // Without matching the case "a" is found four times: in A, in a and once each in ab and AB.
    // With it, two are left, in a and in ab. Full-width Ａ is found alone and in ＡＢ, but not in ａ.
    TForm1& w = withText(QStringLiteral("ｱ ア A Ａ ａ a あ ＡＢ ab AB"));
    FindBar* bar = openWith(w, FindBar1(w), QString());
    const struct {
        QString term;
        bool matchCase;
        QString count;
        QString found;
    } cases[] = {
        {QStringLiteral("ア"), false, "1 件", "ア"},   {QStringLiteral("ｱ"), false, "1 件", "ｱ"},
        {QStringLiteral("a"), false, "4 件", "A"},    {QStringLiteral("a"), true, "2 件", "a"},
        {QStringLiteral("Ａ"), false, "2 件", "Ａ"},  {QStringLiteral("ａ"), false, "1 件", "ａ"},
        {QStringLiteral("ab"), false, "2 件", "ab"},  {QStringLiteral("ＡＢ"), false, "1 件", "ＡＢ"},
        {QStringLiteral("あ"), false, "1 件", "あ"},
    };
    for (const auto& c : cases) {
        // A click toggles the box, so it is clicked only when its state differs from what the case
        // needs.
        if (FindMatchCase(bar)->isChecked() != c.matchCase)
            FindMatchCase(bar)->click();
        FindField(bar)->setText(c.term);
        // Puts the cursor back at the start, so that Enter selects the first match of the text and
        // not the next one after the previous case.
        Memo1(w)->moveCursor(QTextCursor::Start);
        ASSERT_TRUE(counted(bar));
        EXPECT_EQ(bar->countText(), c.count) << c.term.toStdString() << " " << c.matchCase;
        press(w, Qt::Key_Return);
        EXPECT_EQ(selectedInEditor(w), c.found) << c.term.toStdString() << " " << c.matchCase;
    }
}

TEST_F(WindowFind, EscapeClosesTheBarAndGivesTheFocusBack)
{
    TForm1& w = withText(QStringLiteral("abc"));
    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("b"));
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(Memo1(w)->hasFocus());
    EXPECT_TRUE(w.isVisible());

    // The closed bar still has its term. With an empty field there would be nothing for F3 to go
    // to.
    press(w, Qt::Key_F3);
    EXPECT_TRUE(bar->isVisible()) << "F3 with a term opens the bar and goes to the match";
    EXPECT_EQ(selectedInEditor(w), "b");
    part<QToolButton>(bar, "FindClose")->click();
    EXPECT_FALSE(bar->isVisible());
}

// Keys typed in the field are the term, never a command of the window; with
// the bar closed, or the focus elsewhere, the keys do what they did.
TEST_F(WindowFind, TheWindowsKeysKeepTheirMeaning)
{
    makeFile("a.eml", kJisMail);
    // The window is opened without a decode, unlike in withText, so that an empty editor later
    // shows that no key has decoded the chosen file.
    TForm1& w = openShownWindow();
    activate(w);
    clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "a.eml"));
    FindBar* bar = FindBar1(w);
    RadioSjis(w)->setChecked(true);

    press(w, Qt::Key_F, Qt::ControlModifier);
    // The term is made of the window's own command keys: "x" would close the window, "2" and "1"
    // would decode the file.
    typeText(w, "x2 1");
    press(w, Qt::Key_Return);
    press(w, Qt::Key_Enter);
    EXPECT_EQ(FindField(bar)->text(), "x2 1");
    EXPECT_TRUE(w.isVisible()) << "x in the field does not close the window";
    EXPECT_TRUE(RadioSjis(w)->isChecked()) << "2, 1 and Enter in the field decode nothing";
    EXPECT_EQ(editorText(), "");
    EXPECT_EQ(bar->note(), kNotFound);
    // The check box takes no text, so a key that it does not use could travel on to the window; it
    // must not become a command there.
    FindMatchCase(bar)->setFocus();
    typeText(w, "2");
    press(w, Qt::Key_Return);
    EXPECT_TRUE(RadioSjis(w)->isChecked()) << "nor in the bar's other controls";
    EXPECT_TRUE(boxes().empty());

    // From here on the same keys are meant to work. With the focus in the list "2" decodes as JIS
    // although the bar is still open.
    FileListBox1(w)->setFocus();
    typeText(w, "2");
    EXPECT_TRUE(RadioJis(w)->isChecked()) << "the bar open, the file list keeps its keys";
    EXPECT_EQ(editorText(), kJisMailText);

    press(w, Qt::Key_F, Qt::ControlModifier);
    press(w, Qt::Key_Escape);
    FileListBox1(w)->setFocus();
    press(w, Qt::Key_Return);
    EXPECT_TRUE(RadioAuto(w)->isChecked()) << "the bar closed, Enter decodes as Auto";
    // This comes last because it closes the window.
    typeText(w, "x");
    EXPECT_FALSE(w.isVisible()) << "and x closes the window";
}

// The menus stay as designed: the keys belong to the window.
TEST_F(WindowFind, TheKeysAreTheWindowsAndInNoMenu)
{
    TForm1& w = openWindow();
    // The order in the list is open, next, previous, and the shortcuts are checked by position.
    const QList<QAction*> commands = FindBar1(w)->commands();
    ASSERT_EQ(commands.size(), 3);
    EXPECT_EQ(commands[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(commands[1]->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(commands[2]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // The window itself must hold each action for the shortcut to work without a menu; going
    // through all of its menus shows that none of them lists it.
    for (QAction* command : commands) {
        EXPECT_TRUE(w.actions().contains(command)) << command->objectName().toStdString();
        for (QMenu* menu : w.findChildren<QMenu*>())
            EXPECT_FALSE(menu->actions().contains(command)) << menu->objectName().toStdString();
    }
}

// A match past what the editor has taken is found in the decoded bytes and
// selected once the fill has put it in; the count covers the whole text.
TEST_F(WindowFind, FindsInTheWholeTextWhileTheEditorIsFilled)
{
    QString text;
    const int lines = 40000;
    // The number is padded to five digits with zeros, so the lines run from "行 00000" to "行 39999"
    // and all have the same length.
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("行 %1 のテキスト 0123456789 abcdefghij\n").arg(i, 5, 10, QLatin1Char('0'));
    text += QStringLiteral("最後の行 NEEDLE");
    TForm1& w = withText(text);
    // The test means something only while the fill is running. If the editor were ever filled at
    // once, it would stop here and not pass for the wrong reason.
    ASSERT_TRUE(w.editorFilling());
    ASSERT_LT(Memo1(w)->blockCount(), lines) << "the last line is still to come";

    // Keys sent to the window run its events (and the fill); these go to
    // the controls themselves.
    FindBar* bar = FindBar1(w);
    bar->commands()[0]->trigger();
    FindField(bar)->setText(QStringLiteral("needle"));
    QTest::keyClick(FindField(bar), Qt::Key_Return);
    ASSERT_TRUE(w.editorFilling());
    EXPECT_EQ(bar->note(), kWaiting);
    // Waiting runs the events, and with them the fill, until the last line is in the editor and
    // the match can be selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedInEditor(w) == "NEEDLE"; }, 30000));
    // The 40000 lines before it have the numbers 0 to 39999, so the last line is number 40000.
    EXPECT_EQ(selectedLine(w), lines);
    EXPECT_EQ(bar->note(), QString());
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "1 / 1 件");

    // This term is in each of the 40000 numbered lines but not in the last one, which has の
    // followed by 行. Changing the term also drops the position, so only the total is shown.
    FindField(bar)->setText(QStringLiteral("のテキスト"));
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), QStringLiteral("%1 件").arg(lines));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000));
    EXPECT_EQ(editorText(), text) << "the fill went on to the end";
}

TEST_F(WindowFind, FindsInTheLinesView)
{
    // With two characters fewer than a piece holds in front of it, ゆきだ has its first two
    // characters in one piece and the third in the next. The b's that follow make the line too
    // long for the editor and bring up the lines view.
    const qsizetype piece = ShownLines::kLongestPiece;
    // One line too long for the editor, with a match across two of its
    // pieces and one far along it.
    const QString longLine = QString(piece - 2, QLatin1Char('a')) + QStringLiteral("ゆきだ") +
                             QString(EditorFill::kLongestLine, QLatin1Char('b')) + QStringLiteral("ゆきだ");
    TForm1& w = withText(QStringLiteral("first\n") + longLine + QStringLiteral("\nlast ゆきだ"));
    ASSERT_TRUE(w.showingLongLines());
    ShownLinesView* view = LongLinesView(w);
    view->setFocus();

    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("ゆきだ"));
    EXPECT_GT(bar->y(), view->geometry().bottom()) << "under the lines view";
    // Being selected is not enough, since a match may lie far outside the visible part; the start
    // of the selection has to be within the viewport.
    const auto inSight = [view] { return view->viewport()->rect().contains(view->cursorRect(view->selection().start())); };
    for (const int number : {1, 2, 3}) {
        press(w, Qt::Key_F3);
        EXPECT_EQ(view->selectedText(), "ゆきだ") << number;
        EXPECT_TRUE(inSight()) << number << ": scrolled to the match";
        ASSERT_TRUE(counted(bar));
        EXPECT_EQ(bar->countText(), QStringLiteral("%1 / 3 件").arg(number));
    }
    EXPECT_EQ(view->selection().start().line, view->lineCount() - 1) << "the last line";
    // Goes from the last line back to the second match, which is far along the long line, so the
    // view has to scroll again to show it.
    press(w, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(inSight()) << "back in the long line";
    EXPECT_EQ(view->selectedText(), "ゆきだ");
    press(w, Qt::Key_Escape);
    // The focus was in the lines view before the bar opened, so Escape has to return it there and
    // not to the editor.
    EXPECT_TRUE(view->hasFocus());
}

// In edit mode the text as edited is searched.
TEST_F(WindowFind, FindsInTheEditedText)
{
    TForm1& w = withText(QStringLiteral("one\ntwo"));
    EditE1(w)->trigger();
    Memo1(w)->moveCursor(QTextCursor::End);
    Memo1(w)->insertPlainText(QStringLiteral(" three"));
    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("three"));
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "1 件");
    // After the insertion the cursor is behind the only match; from the start, Enter reaches it
    // without going round the end.
    Memo1(w)->moveCursor(QTextCursor::Start);
    press(w, Qt::Key_Return);
    EXPECT_EQ(selectedInEditor(w), "three");

    // Also gives up the selection left by the search. Without this the insertion would replace the
    // "three" that was found, and the count would stay at one.
    Memo1(w)->moveCursor(QTextCursor::End);
    Memo1(w)->insertPlainText(QStringLiteral(" three"));
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "2 件") << "counted again after the edit";
}

TEST_F(WindowFind, ANewTextIsCountedAfresh)
{
    // Created before withText opens the window, so that the file list already has it.
    makeFile("b.txt", "abc abc abc");
    TForm1& w = withText(QStringLiteral("abc"));
    FindBar* bar = openWith(w, FindBar1(w), QStringLiteral("abc"));
    press(w, Qt::Key_Return);
    ASSERT_TRUE(counted(bar));
    EXPECT_EQ(bar->countText(), "1 / 1 件");

    clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "b.txt"));
    SJISB(w)->click();
    ASSERT_TRUE(counted(bar));
    // The new text has no current match, so the count returns to the plain total and the position
    // in the old text is gone.
    EXPECT_EQ(bar->countText(), "3 件");
}

TEST_F(WindowFind, FindsInTheViewWindow)
{
    TForm1& w = withText(QStringLiteral("raw text\nsecond raw line"), "raw.txt");
    bool found = false;
    // The view window is modal: the first function opens it, the second runs while it is open and
    // the third closes it, so that the call can return.
    const bool opened = runModal(
        orgForm_, [&] { Oliginal2(w)->trigger(); },
        [&] {
            activate(orgForm_);
            FindBar* bar = FindBar0(orgForm_);
            EXPECT_FALSE(bar->isVisible());
            // "RAW" is typed in capitals and the text has "raw", so the view window also ignores
            // the case as long as the check box is not set.
            openWith(orgForm_, bar, QStringLiteral("RAW"));
            EXPECT_GT(bar->y(), Memo0(orgForm_)->geometry().bottom()) << "under the text";
            press(orgForm_, Qt::Key_Return);
            EXPECT_EQ(Memo0(orgForm_)->selectedText(), "raw");
            press(orgForm_, Qt::Key_F3);
            EXPECT_EQ(Memo0(orgForm_)->selectedText(), "raw");
            EXPECT_EQ(Memo0(orgForm_)->selection().start(), (TextPosition{1, 7}));
            EXPECT_TRUE(counted(bar));
            EXPECT_EQ(bar->countText(), "2 / 2 件");
            press(orgForm_, Qt::Key_Escape);
            EXPECT_FALSE(bar->isVisible());
            // Recorded inside the function, because after runModal the window is closed in either
            // case.
            found = orgForm_.isVisible();
            EXPECT_TRUE(found) << "Escape in the bar closes the bar, not the window";
        },
        [this] { Close1(orgForm_)->click(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(found);

    runModal(
        orgForm_, [&] { Text2(w)->trigger(); },
        [&] {
            // The same window was used for the search just before; opened again, it must not bring
            // the bar back.
            EXPECT_FALSE(FindBar0(orgForm_)->isVisible()) << "the window opens as designed";
            activate(orgForm_);
            openWith(orgForm_, FindBar0(orgForm_), QStringLiteral("line"));
            press(orgForm_, Qt::Key_Return);
            EXPECT_EQ(Memo0(orgForm_)->selectedText(), "line") << "in the decoded text too";
            // The first Escape closes the bar, and only the second one reaches the window.
            press(orgForm_, Qt::Key_Escape);
            press(orgForm_, Qt::Key_Escape);
            EXPECT_FALSE(orgForm_.isVisible()) << "Escape with the bar closed closes the window as before";
        },
        [this] {
            // The second Escape has normally closed the window already. This closes it only if
            // that failed, so the test does not stay in the modal window.
            if (orgForm_.isVisible())
                Close1(orgForm_)->click();
        });
}

}  // namespace
