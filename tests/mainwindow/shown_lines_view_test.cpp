// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The read-only view of long texts: what it shows, selecting with the mouse
// and the keys, copying, the primary selection, scrolling, wrapping and
// zooming, and its context menu. The primary selection's cases need a
// platform that has one: ctest runs this suite a second time on X11 under
// Xvfb for them.

#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/unicode_lines.h"
#include "platform/code_page.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// Sends made-up mouse, key, wheel and menu events to a visible view and compares what it selects,
// copies and scrolls to with the text it was given. Text goes in through setLines(), either as a
// Unicode string or as a raw file in a temporary folder, and takes the place of what was shown.
// Places are given as line and column, which the helpers turn into viewport points by asking the
// view for its own cursor rectangle, so a row has to be scrolled into sight before it is clicked.
// Events are delivered synchronously, so most checks follow at once; background loading is either
// finished by a call or waited for by its signal.
class ShownLinesViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size is fixed because the page step, the wrapping and the sideways range that the
        // tests check all follow from it.
        view_.resize(320, 200);
        view_.show();
        // A failed assertion here keeps the test body from running against a window that was never
        // laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }

    void show(const QString& text) { view_.setLines(std::make_unique<UnicodeLines>(text)); }

    // A file of these bytes, shown.
    void showFile(const std::string& bytes)
    {
        const std::string file = folder_.filePath(QStringLiteral("raw.txt")).toStdString();
        // The stream is a temporary, closed at the end of this statement, so all the bytes are in
        // the file before the next line opens it. A second call in a test overwrites the same
        // file.
        std::ofstream(file, std::ios::binary) << bytes;
        view_.setLines(ShiftJisLines::ofFile(file));
    }

    // A point inside the row of `position`, right at its place in the row.
    QPoint pointOf(TextPosition position) const
    {
        // The left edge of the cursor is the boundary before the character at that column, so
        // column 2 of "abcdef" is between b and c. The vertical middle keeps the point clear of
        // the neighbouring rows.
        const QRect cursor = view_.cursorRect(position);
        return QPoint(cursor.left(), cursor.center().y());
    }

    // `buttons` is the state after the event: the left button while it is held, none for its
    // release.
    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), view_.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view_.viewport(), &event);
    }

    // A double click at `at`, the button held, dragged to `to`, released.
    void doubleClickAndDrag(TextPosition at, TextPosition to)
    {
        // Sent events bypass Qt's own detection of double clicks, so the double click is spelled
        // out in the order Qt delivers it: press, release, double click in place of a second
        // press, then the moves and the last release.
        sendMouse(QEvent::MouseButtonPress, pointOf(at), Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, pointOf(at), Qt::NoButton);
        sendMouse(QEvent::MouseButtonDblClick, pointOf(at), Qt::LeftButton);
        sendMouse(QEvent::MouseMove, pointOf(to), Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, pointOf(to), Qt::NoButton);
    }

    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        // The pixel delta is left empty, so the view has only the angle to go by; 120 units are
        // one notch of a usual wheel.
        const QPointF at(10, 10);
        QWheelEvent event(at, view_.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view_.viewport(), &event);
    }

    void drag(TextPosition from, TextPosition to)
    {
        // With `from` equal to `to` this amounts to a plain click, which some tests use to drop a
        // selection.
        sendMouse(QEvent::MouseButtonPress, pointOf(from), Qt::LeftButton);
        sendMouse(QEvent::MouseMove, pointOf(to), Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, pointOf(to), Qt::NoButton);
    }

    QString copied()
    {
        // Emptied first, so that an empty result means the key copied nothing and not that an
        // earlier copy is still there.
        QApplication::clipboard()->clear();
        QTest::keySequence(&view_, QKeySequence::Copy);
        return QApplication::clipboard()->text();
    }

    // Declared before the view and so destroyed after it: the folder outlives whatever the view
    // still reads from it.
    QTemporaryDir folder_;
    ShownLinesView view_;
};

TEST_F(ShownLinesViewTest, StartsEmptyAndClearsToEmpty)
{
    EXPECT_TRUE(view_.isEmpty());
    EXPECT_EQ(view_.toPlainText(), QString());
    show(QStringLiteral("a\nb"));
    EXPECT_FALSE(view_.isEmpty());
    view_.clear();
    EXPECT_TRUE(view_.isEmpty());
    EXPECT_EQ(view_.toPlainText(), QString());
    EXPECT_FALSE(view_.hasSelection());
}

TEST_F(ShownLinesViewTest, SelectAllAndCopyGiveTheWholeText)
{
    // CR LF, a lone CR and a lone LF each come out as one "\n". The line end at the very end
    // leaves an empty last line, hence the final "\n" in the copy.
    showFile("\x82\xA0\r\nabc\rdef\n\x8A\xBF\x8E\x9A\r\n");
    QTest::keySequence(&view_, QKeySequence::SelectAll);
    EXPECT_EQ(copied(), QStringLiteral("あ\nabc\ndef\n漢字\n"));
}

// A line of many pieces is shown a piece a row, and copied whole: from the
// middle of one piece into the next, and all of it.
TEST_F(ShownLinesViewTest, ALongLineShowsInPiecesAndCopiesWhole)
{
    std::string line;
    // A little more than two full pieces, so the line needs a third for the rest.
    while (line.size() < 2 * ShownLines::kLongestPiece + 100)
        line += "word ";
    showFile(line + "\r\nnext");
    // Without this the count below could be taken while lines are still being found.
    view_.finishLoading();
    EXPECT_EQ(view_.lineCount(), 4u) << "three pieces and the next line";
    // The line number of a position counts pieces, so this drag stays inside one line of the file
    // although it goes from row 0 to row 1.
    drag({0, 10}, {1, 5});
    // From column 10 to the end of the first piece, then five characters of the second, with no
    // line end between them. The text is ASCII, so bytes and characters count alike.
    EXPECT_EQ(copied(), QString::fromLatin1(line.substr(10, ShownLines::kLongestPiece - 10 + 5)));
    QTest::keySequence(&view_, QKeySequence::SelectAll);
    EXPECT_EQ(copied(), QString::fromLatin1(line + "\nnext"));
}

TEST_F(ShownLinesViewTest, SelectionAcrossLinesCopiesExactlyThoseCharacters)
{
    show(QStringLiteral("abcdef\nあいうえお\nklmnop"));
    // The end column is not included: from c on in the first line, up to and including m in the
    // third.
    drag({0, 2}, {2, 3});
    EXPECT_EQ(view_.selectedText(), QStringLiteral("cdef\nあいうえお\nklm"));
    EXPECT_EQ(copied(), QStringLiteral("cdef\nあいうえお\nklm"));

    // Columns 1 to 3 are taken whichever end the drag starts from, so the selection has to put its
    // ends in order.
    drag({1, 4}, {1, 1});
    EXPECT_EQ(copied(), QStringLiteral("いうえ")) << "dragged backwards";
    drag({1, 2}, {1, 2});
    EXPECT_FALSE(view_.hasSelection()) << "a click selects nothing";
    EXPECT_EQ(copied(), QString()) << "nothing to copy";
}

TEST_F(ShownLinesViewTest, ShiftClickExtendsTheSelection)
{
    show(QStringLiteral("abcdef\nghijkl"));
    drag({0, 1}, {0, 3});
    // The start of the drag, column 1, stays fixed and only the other end moves, from column 3 to
    // the next line.
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf({1, 2}));
    EXPECT_EQ(view_.selectedText(), QStringLiteral("bcdef\ngh"));
}

TEST_F(ShownLinesViewTest, DoubleClickSelectsAWord)
{
    show(QStringLiteral("hello world again"));
    // Column 8 is inside "world", which takes columns 6 to 10.
    QTest::mouseDClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, pointOf({0, 8}));
    EXPECT_EQ(view_.selectedText(), QStringLiteral("world"));
}

TEST_F(ShownLinesViewTest, DraggingAfterADoubleClickTakesWholeWords)
{
    show(QStringLiteral("one two three four\nfive six"));
    // In the first line "two" takes columns 4 to 6 and "three" columns 8 to 12, so column 10 is in
    // the middle of "three". In the second line column 6 is inside "six".
    const struct {
        TextPosition to;
        const char* selected;
    } drags[] = {
        {{0, 5}, "two"},                   // still in the word clicked
        {{0, 10}, "two three"},            // into the next word: all of it
        {{1, 6}, "two three four\nfive six"},
        {{0, 1}, "one two"},               // backwards: the word clicked stays
    };
    for (const auto& drag : drags) {
        // The rounds share one view: each double click has to start a new selection instead of
        // extending that of the round before.
        doubleClickAndDrag({0, 5}, drag.to);
        EXPECT_EQ(view_.selectedText(), QString::fromUtf8(drag.selected)) << drag.to.line << ":" << drag.to.column;
    }
    // This press follows a double click closely but at another place, so it must count neither as
    // a third click nor as part of a selection by words.
    drag({0, 0}, {0, 6});
    EXPECT_EQ(view_.selectedText(), QStringLiteral("one tw")) << "a plain drag goes by characters again";
}

// A triple click selects the line, all pieces of a long one, without its
// line end.
TEST_F(ShownLinesViewTest, TripleClickSelectsTheWholeLine)
{
    std::string longLine;
    // A little over one piece, so the line takes rows 1 and 2 and the whole file four rows.
    while (longLine.size() < ShownLines::kLongestPiece + 100)
        longLine += "word ";
    showFile("first line\r\n" + longLine + "\r\nlast");
    view_.finishLoading();
    ASSERT_EQ(view_.lineCount(), 4u);
    // Qt has no event for a third click: it arrives as an ordinary press, which the view has to
    // recognise by its time and place after the double click.
    const auto tripleClick = [this](TextPosition at) {
        doubleClickAndDrag(at, at);
        sendMouse(QEvent::MouseButtonPress, pointOf(at), Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, pointOf(at), Qt::NoButton);
    };
    tripleClick({0, 3});
    EXPECT_EQ(view_.selectedText(), QStringLiteral("first line"));
    for (const std::size_t piece : {1u, 2u}) {
        // Asks for the row at the top so that the point clicked is inside the viewport; the scroll
        // bar holds the value to its maximum when the rows fit anyway.
        view_.verticalScrollBar()->setValue(static_cast<int>(piece));
        tripleClick({piece, 3});
        EXPECT_EQ(view_.selectedText(), QString::fromLatin1(longLine)) << "both pieces, from piece " << piece;
    }
    view_.verticalScrollBar()->setValue(0);
    doubleClickAndDrag({0, 3}, {0, 3});
    // Waits out the double click interval, with a margin, so that the next press counts as a first
    // click and drops the word selected above.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    sendMouse(QEvent::MouseButtonPress, pointOf({0, 3}), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, pointOf({0, 3}), Qt::NoButton);
    EXPECT_FALSE(view_.hasSelection()) << "a click long after a double click is a click";
}

TEST_F(ShownLinesViewTest, CtrlWithTheWheelOrTheZoomKeysResizesTheText)
{
    // A key pressed with Ctrl and `more` held, as the keyboard sends it.
    const auto zoomKey = [&](Qt::Key key, Qt::KeyboardModifiers more) {
        QTest::keyClick(&view_, key, Qt::ControlModifier | more);
    };
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    show(text);
    QFont font = view_.font();
    font.setPointSizeF(10);
    view_.setFont(font);
    const int pageAt10 = view_.verticalScrollBar()->pageStep();
    const struct {
        const char* what;
        std::function<void()> act;
        qreal points;
    } steps[] = {
        {"Ctrl and a notch up", [&] { wheel({0, 120}, Qt::ControlModifier); }, 11},
        {"Ctrl and two notches down", [&] { wheel({0, -240}, Qt::ControlModifier); }, 9},
        {"Ctrl++", [&] { QTest::keySequence(&view_, QKeySequence::ZoomIn); }, 10},
        {"Ctrl+-", [&] { QTest::keySequence(&view_, QKeySequence::ZoomOut); }, 9},
        // "+" as the layout makes it: shifted on a US keyboard, on the "="
        // key, or on the keypad.
        {"Ctrl++ typed with Shift", [&] { zoomKey(Qt::Key_Plus, Qt::ShiftModifier); }, 10},
        {"Ctrl+Shift+=", [&] { zoomKey(Qt::Key_Equal, Qt::ShiftModifier); }, 11},
        {"Ctrl+=", [&] { zoomKey(Qt::Key_Equal, Qt::NoModifier); }, 12},
        {"keypad Ctrl++", [&] { zoomKey(Qt::Key_Plus, Qt::KeypadModifier); }, 13},
        {"keypad Ctrl+-", [&] { zoomKey(Qt::Key_Minus, Qt::KeypadModifier); }, 12},
        {"Shift++ without Ctrl", [&] { QTest::keyClick(&view_, Qt::Key_Plus, Qt::ShiftModifier); }, 12},
        {"Ctrl+Alt+=", [&] { zoomKey(Qt::Key_Equal, Qt::AltModifier); }, 12},
        {"Ctrl+-", [&] { QTest::keySequence(&view_, QKeySequence::ZoomOut); }, 11},
        {"Ctrl+-", [&] { QTest::keySequence(&view_, QKeySequence::ZoomOut); }, 10},
        {"Ctrl+-", [&] { QTest::keySequence(&view_, QKeySequence::ZoomOut); }, 9},
        {"the wheel alone", [&] { wheel({0, -120}, Qt::NoModifier); }, 9},
        {"far down", [&] { wheel({0, -120 * 20}, Qt::ControlModifier); }, 1},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(view_.font().pointSizeF(), step.points) << step.what;
    }
    EXPECT_GT(view_.verticalScrollBar()->value(), 0) << "the wheel alone scrolled";
    EXPECT_GT(view_.verticalScrollBar()->pageStep(), pageAt10) << "smaller text, more lines a page";
}

TEST_F(ShownLinesViewTest, KeysScrollByLinesPagesAndToTheEnds)
{
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    show(text);
    QScrollBar* bar = view_.verticalScrollBar();
    const int page = bar->pageStep();
    ASSERT_GT(page, 1);
    // The 500 line ends make 501 lines, the last one empty; with a page of them in view the top
    // line can be at most 501 less the page.
    EXPECT_EQ(bar->maximum(), 501 - page) << "the last line can come to the bottom";
    const struct {
        QKeyCombination key;
        int top;
    } steps[] = {
        {Qt::Key_Down, 1},
        {Qt::Key_PageDown, 1 + page},
        {Qt::Key_Up, page},
        {Qt::Key_PageUp, 0},
        {Qt::Key_End, bar->maximum()},
        {Qt::Key_Home, 0},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_End), bar->maximum()},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Home), 0},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&view_, step.key.key(), step.key.keyboardModifiers());
        EXPECT_EQ(bar->value(), step.top) << QKeySequence(step.key).toString().toStdString();
    }
    bar->setValue(100);
    // The point is a few pixels below the top edge, inside the first row shown.
    EXPECT_EQ(view_.positionAt(QPointF(4, 6)).line, 100u) << "the top line is the scroll bar's";
}

TEST_F(ShownLinesViewTest, WideTextScrollsSidewaysUnlessWrapped)
{
    // 500 characters in one line, much wider than the viewport of 320 pixels.
    const QString longLine = QStringLiteral("word ").repeated(100);
    show(QStringLiteral("short\n") + longLine);
    EXPECT_EQ(view_.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_GT(view_.horizontalScrollBar()->maximum(), 0);
    // Both ends of the line are at the same height, so it takes a single row.
    EXPECT_EQ(view_.cursorRect({1, 0}).top(), view_.cursorRect({1, longLine.size()}).top());

    view_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(view_.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(view_.horizontalScrollBar()->maximum(), 0);
    const QRect start = view_.cursorRect({1, 0});
    const QRect end = view_.cursorRect({1, longLine.size()});
    EXPECT_GT(end.top(), start.top()) << "the line is wrapped";
    // The cursor after the last character has to fit too, as there is no longer a sideways range
    // to reach it with.
    EXPECT_LE(end.right(), view_.viewport()->width());
    EXPECT_EQ(view_.toPlainText(), QStringLiteral("short\n") + longLine) << "wrapping adds no line ends";
}

TEST_F(ShownLinesViewTest, LongFileIsFoundInTheBackgroundAndSelectAllTakesItAll)
{
    std::string bytes;
    // Long enough that the view cannot have found every line when setLines() returns. The running
    // byte count makes the lines differ, so a part lost or taken twice would show in the
    // comparison.
    while (bytes.size() < 3 * ShownLinesView::kLaterPiece)
        bytes += "line \x82\xA0\x82\xA2 " + std::to_string(bytes.size()) + "\r\n";
    showFile(bytes);
    ASSERT_TRUE(view_.loading());
    EXPECT_FALSE(view_.isEmpty()) << "the first screen is there at once";
    // Selecting all needs the end of the text, so the rest of the lines has to be found before the
    // key has been dealt with.
    QTest::keySequence(&view_, QKeySequence::SelectAll);
    EXPECT_FALSE(view_.loading());
    // The expected text is the whole file decoded in one go, which also shows that no two-byte
    // character was split where two parts meet.
    EXPECT_EQ(view_.selectedText(), platform::fromCodePage(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Connected before the file is shown, so the signal cannot be missed.
    QSignalSpy loaded(&view_, &ShownLinesView::loaded);
    showFile(bytes);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_FALSE(view_.loading());
    EXPECT_FALSE(view_.hasSelection()) << "new lines, nothing selected";
    // One line for each LF, and the empty line after the last of them.
    EXPECT_EQ(view_.lineCount(), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
}

// While lines are still being found the scroll range is reckoned in rows of
// the font's height; once all are found it is exact again: scrolled to the
// end, the last line is whole at the bottom, and one line further up it
// would not be. The last lines here wrap into several rows each.
TEST_F(ShownLinesViewTest, OnceEveryLineIsFoundTheLastLineEndsAtTheBottom)
{
    std::string bytes;
    // These short lines keep the search going after the file is shown; the wrapping lines follow
    // them, at the end, where the maximum is decided.
    while (bytes.size() < 3 * ShownLinesView::kLaterPiece)
        bytes += "line " + std::to_string(bytes.size()) + "\r\n";
    for (int i = 0; i < 20; ++i)
        bytes += "wrapped" + std::string(300, 'w') + "\r\n";
    bytes += "last";
    view_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QSignalSpy loaded(&view_, &ShownLinesView::loaded);
    showFile(bytes);
    ASSERT_TRUE(view_.loading());
    ASSERT_TRUE(loaded.wait(30000));
    QScrollBar* bar = view_.verticalScrollBar();
    // The place behind the last letter of "last", which has four.
    const TextPosition end{view_.lineCount() - 1, 4};
    ASSERT_EQ(view_.lineCount(), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    bar->setValue(bar->maximum());
    EXPECT_LE(view_.cursorRect(end).bottom(), view_.viewport()->height()) << "the last line is whole";
    // One step back from the maximum must push the last line at least partly out of view;
    // otherwise the range would go on too far.
    bar->setValue(bar->maximum() - 1);
    EXPECT_GT(view_.cursorRect(end).bottom(), view_.viewport()->height()) << "the maximum is no further up than need be";
}

TEST_F(ShownLinesViewTest, ContextMenuCopiesAndSelectsAll)
{
    show(QStringLiteral("abc\ndef"));
    // Opens the context menu and gives the texts of its items. The menu runs an event loop of its
    // own inside sendEvent(), so a timer set beforehand has to read the items and close it.
    const auto menuItems = [this] {
        QStringList items;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The timer may fire before the menu is open; it then tries again at its next turn.
            if (!menu)
                return;
            poll.stop();
            // The part after the tab is the shortcut and is cut off; a disabled item is marked
            // with " (off)".
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    items << action->text().section(QLatin1Char('\t'), 0, 0) + (action->isEnabled() ? "" : " (off)");
            // Ends the menu's event loop, which lets the sendEvent() below return.
            menu->close();
        });
        poll.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view_.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view_.viewport(), &event);
        return items;
    };
    // Looked up under Qt's own context, so the comparison holds whether or not a translation of Qt
    // is installed.
    const QString copy = QCoreApplication::translate("QWidgetTextControl", "&Copy");
    const QString selectAll = QCoreApplication::translate("QWidgetTextControl", "Select All");
    EXPECT_EQ(menuItems(), QStringList({copy + " (off)", selectAll}));
    view_.selectAll();
    EXPECT_EQ(menuItems(), QStringList({copy, selectAll}));
}

// What another program pastes from the primary selection, or an empty text
// when this program no longer offers one.
QString primarySelection()
{
    return QApplication::clipboard()->text(QClipboard::Selection);
}

TEST_F(ShownLinesViewTest, SelectionsAreOfferedAsThePrimarySelection)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "only X11 has a primary selection";
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    show(QStringLiteral("hello world\nあいう"));
    // The steps run in order on one view. The click empties the selection, yet what the drag
    // offered has to remain, so its expected text is the same.
    const struct {
        const char* how;
        std::function<void()> act;
        const char* offered;
    } steps[] = {
        {"a drag", [&] { drag({0, 1}, {1, 2}); }, "ello world\nあい"},
        {"a click keeps the last offer", [&] { drag({0, 3}, {0, 3}); }, "ello world\nあい"},
        {"a double click", [&] { doubleClickAndDrag({0, 8}, {0, 8}); }, "world"},
        {"select all", [&] { QTest::keySequence(&view_, QKeySequence::SelectAll); }, "hello world\nあいう"},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(primarySelection(), QString::fromUtf8(step.offered)) << step.how;
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QString()) << "the clipboard itself is left alone";
    // New lines take the selection with them, and the offer must not outlive it.
    show(QStringLiteral("other text"));
    EXPECT_EQ(primarySelection(), QString()) << "the offer goes with the text it came from";
}

}  // namespace
