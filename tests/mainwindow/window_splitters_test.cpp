// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The two bars between the panes: a drag shows a line over the panes and
// resizes the pane once, at the release.

#include "window_fixture.h"

#include "mainwindow/browser/tdrivecombobox.h"

#include <QFrame>
#include <QMouseEvent>

namespace {

using namespace window_test;

// Feeds the bars made-up mouse events through press, moveTo and release, so a drag runs without a
// real pointer. Points are in the bar's own coordinates, and as the bar stays put until the
// release, x = 101 means 101 pixels right of where its left edge stood at the press. Between the
// calls a test reads the drag's state through lineOf.
class WindowSplitters : public WindowTest {
protected:
    static void sendMouse(QWidget* bar, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A mouse event carries the point twice; the global one is worked out from where the bar
        // is now, so the two agree. sendEvent handles the event before it returns, so the event
        // may live on the stack and a test can check the effect on its next line.
        QMouseEvent event(type, QPointF(at), QPointF(bar->mapToGlobal(at)), button, held, modifiers);
        QApplication::sendEvent(bar, &event);
    }
    static void press(QWidget* bar, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButtons held = Qt::NoButton)
    {
        // Qt counts the button going down among the held ones, so it is joined to those that were
        // down before.
        sendMouse(bar, QEvent::MouseButtonPress, at, button, held | button, modifiers);
    }
    static void moveTo(QWidget* bar, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        sendMouse(bar, QEvent::MouseMove, at, Qt::NoButton, held);
    }
    static void release(QWidget* bar, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // By the time of a release Qt no longer lists the released button as held.
        sendMouse(bar, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    // The line of a drag under way, or null.
    static QWidget* lineOf(const TSplitControl& split) { return split.trackLine(); }
};

TEST_F(WindowSplitters, PressAndReleaseWithoutMovingChangesNothing)
{
    TForm1& w = openShownWindow();
    ASSERT_EQ(LeftPanel(w)->width(), 201);
    press(Splitter(w), {1, 40});
    QWidget* line = lineOf(w.mainSplit());
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->geometry(), QRect(Splitter(w)->mapTo(&w, QPoint(0, 0)), Splitter(w)->size()))
        << "the line starts on the bar itself";
    release(Splitter(w), {1, 40});
    EXPECT_EQ(lineOf(w.mainSplit()), nullptr);
    EXPECT_FALSE(w.mainSplit().IsTracking());
    EXPECT_EQ(LeftPanel(w)->width(), 201);
}

TEST_F(WindowSplitters, VerticalBarSetsTheBrowserWidthAtTheRelease)
{
    TForm1& w = openShownWindow();
    const int rightBefore = RightPanel(w)->width();
    const QPoint barAt = Splitter(w)->mapTo(&w, QPoint(0, 0));
    press(Splitter(w), {1, 40});
    // This first move is meant to be superseded: the line and the width checked below follow from
    // the last point, 101, alone. The change of y from 40 to 90 must not matter to a bar that
    // moves sideways.
    moveTo(Splitter(w), {60, 90});
    moveTo(Splitter(w), {101, 90});

    QWidget* line = lineOf(w.mainSplit());
    ASSERT_NE(line, nullptr);
    // The line's left edge goes to the pointer's x itself. The press at x = 1 is not subtracted,
    // so the line stands at +101 and not at +100, and the pane ends up 201 + 101 = 302 wide.
    EXPECT_EQ(line->geometry(), QRect(barAt.x() + 101, barAt.y(), 3, Splitter(w)->height()))
        << "the line follows the pointer across, as tall as the bar";
    EXPECT_EQ(LeftPanel(w)->width(), 201) << "nothing is resized during the drag";
    EXPECT_EQ(RightPanel(w)->width(), rightBefore);

    release(Splitter(w), {101, 90});
    EXPECT_EQ(lineOf(w.mainSplit()), nullptr);
    EXPECT_EQ(LeftPanel(w)->width(), 302) << "the bar's left edge lands where the line stood";
    EXPECT_EQ(RightPanel(w)->width(), rightBefore - 101);
    EXPECT_EQ(Splitter(w)->mapTo(&w, QPoint(0, 0)).x(), barAt.x() + 101);
    EXPECT_EQ(DriveComboBox1(w)->width(), 302);
    EXPECT_EQ(MaskCombo1(w)->width(), 302);
    EXPECT_EQ(Edit1(w)->width(), EditPanel(w)->width());
}

TEST_F(WindowSplitters, HorizontalBarSetsTheFolderListHeightAndLeavesTheBoxes)
{
    TForm1& w = openShownWindow();
    const int filesBefore = LeftBottomPanel(w)->height();
    // 150 differs from the pane's width of 201, so a drag that set the box widths would show up in
    // the check at the end.
    DriveComboBox1(w)->setFixedWidth(150);
    const QPoint barAt = SplitterLeft(w)->mapTo(&w, QPoint(0, 0));
    press(SplitterLeft(w), {50, 1});
    moveTo(SplitterLeft(w), {80, 61});

    QWidget* line = lineOf(w.leftSplit());
    ASSERT_NE(line, nullptr);
    // Here y alone counts: x going from 50 to 80 leaves the line at the bar's x, while y = 61 puts
    // it 61 lower and makes the upper pane 201 + 61 = 262 high at the release.
    EXPECT_EQ(line->geometry(), QRect(barAt.x(), barAt.y() + 61, SplitterLeft(w)->width(), 3));
    EXPECT_EQ(LeftTopPanel(w)->height(), 201);

    release(SplitterLeft(w), {80, 61});
    EXPECT_EQ(lineOf(w.leftSplit()), nullptr);
    EXPECT_EQ(LeftTopPanel(w)->height(), 262);
    EXPECT_EQ(LeftBottomPanel(w)->height(), filesBefore - 61);
    EXPECT_EQ(DriveComboBox1(w)->width(), 150) << "the horizontal bar sets no widths";
    EXPECT_EQ(LeftPanel(w)->width(), 201);
}

TEST_F(WindowSplitters, PressesThatStartNoDrag)
{
    // Each row spoils one condition for a drag: the button, the modifiers, or the buttons already
    // down. The last row is a plain left press that is refused just because the right button is
    // held.
    const struct {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons alreadyHeld;
    } cases[] = {
        {"right button", Qt::RightButton, Qt::NoModifier, Qt::NoButton},
        {"middle button", Qt::MiddleButton, Qt::NoModifier, Qt::NoButton},
        {"Ctrl held", Qt::LeftButton, Qt::ControlModifier, Qt::NoButton},
        {"Shift held", Qt::LeftButton, Qt::ShiftModifier, Qt::NoButton},
        {"Alt held", Qt::LeftButton, Qt::AltModifier, Qt::NoButton},
        {"right button already down", Qt::LeftButton, Qt::NoModifier, Qt::RightButton},
    };
    TForm1& w = openShownWindow();
    for (const auto& c : cases) {
        // Set again in every round, because the release of the vertical bar in the round before
        // left the box at 201.
        DriveComboBox1(w)->setFixedWidth(150);
        press(Splitter(w), {1, 40}, c.button, c.modifiers, c.alreadyHeld);
        press(SplitterLeft(w), {50, 1}, c.button, c.modifiers, c.alreadyHeld);
        EXPECT_EQ(lineOf(w.mainSplit()), nullptr) << c.name;
        EXPECT_EQ(lineOf(w.leftSplit()), nullptr) << c.name;
        moveTo(Splitter(w), {120, 40}, c.button | c.alreadyHeld);
        moveTo(SplitterLeft(w), {50, 90}, c.button | c.alreadyHeld);
        release(Splitter(w), {120, 40}, c.button);
        release(SplitterLeft(w), {50, 90}, c.button);
        EXPECT_EQ(LeftPanel(w)->width(), 201) << c.name;
        EXPECT_EQ(LeftTopPanel(w)->height(), 201) << c.name;
        EXPECT_EQ(DriveComboBox1(w)->width(), 201) << c.name << ": the release sets the box widths all the same";
    }
}

TEST_F(WindowSplitters, AnyReleaseEndsTheDrag)
{
    TForm1& w = openShownWindow();
    press(Splitter(w), {1, 40});
    moveTo(Splitter(w), {41, 40});
    // The drag was begun with the left button, yet the right button's release completes it and
    // does not cancel it: the pane takes the line's place, 201 + 41 = 242.
    release(Splitter(w), {41, 40}, Qt::RightButton);
    EXPECT_FALSE(w.mainSplit().IsTracking());
    EXPECT_EQ(lineOf(w.mainSplit()), nullptr);
    EXPECT_EQ(LeftPanel(w)->width(), 242);
}

TEST_F(WindowSplitters, DragsPastTheWindowEdges)
{
    TForm1& w = openShownWindow();
    const QSize windowSize = w.size();

    press(Splitter(w), {1, 40});
    moveTo(Splitter(w), {-1000, 40});
    release(Splitter(w), {-1000, 40});
    EXPECT_EQ(LeftPanel(w)->width(), 0) << "past the left edge the browser side closes";

    // The pane is now closed and the bar stands at the left edge, so this drag counts from there
    // and not from the starting layout.
    press(Splitter(w), {1, 40});
    moveTo(Splitter(w), {5000, 40});
    release(Splitter(w), {5000, 40});
    // Qt posts layout requests and handles them later; running the event loop lets the panes
    // settle before their sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(w.size(), windowSize) << "the window does not grow";
    EXPECT_EQ(RightPanel(w)->width(), 0) << "no room is left for the editor side";
    EXPECT_EQ(LeftPanel(w)->width() + Splitter(w)->width(), w.centralWidget()->width())
        << "the bar stays in the window, at its right edge";
    EXPECT_EQ(DriveComboBox1(w)->width(), LeftPanel(w)->width());

    // From the right edge, x = -300 moves the bar 300 to the left, which gives the right pane
    // exactly those 300 pixels.
    press(Splitter(w), {1, 40});
    moveTo(Splitter(w), {-300, 40});
    release(Splitter(w), {-300, 40});
    QApplication::processEvents();
    EXPECT_EQ(RightPanel(w)->width(), 300) << "and the bar can be dragged back";

    press(SplitterLeft(w), {50, 1});
    moveTo(SplitterLeft(w), {50, -1000});
    release(SplitterLeft(w), {50, -1000});
    EXPECT_EQ(LeftTopPanel(w)->height(), 0);

    press(SplitterLeft(w), {50, 1});
    moveTo(SplitterLeft(w), {50, 5000});
    release(SplitterLeft(w), {50, 5000});
    QApplication::processEvents();
    EXPECT_EQ(w.size(), windowSize);
    EXPECT_GT(LeftTopPanel(w)->height(), 201);
}

TEST_F(WindowSplitters, TheLineInvertsThePanesAndLeavesNoTrace)
{
    TForm1& w = openShownWindow();
    Memo1(w)->setPlainText(QStringLiteral("テキスト\nテキスト"));
    const QPoint barAt = Splitter(w)->mapTo(&w, QPoint(0, 0));
    // The line will stand at +300 and is 3 pixels wide, covering +300 to +302, so +301 is its
    // middle column. The row is 5 pixels below the top of the editor.
    const QPoint spot(barAt.x() + 301, Memo1(w)->mapTo(&w, QPoint(0, 5)).y());
    const QImage before = w.grab().toImage();

    press(Splitter(w), {1, 40});
    moveTo(Splitter(w), {300, 40});
    const QImage during = w.grab().toImage();
    // Going back to 0, not to the 1 of the press, puts the line on the bar's old left edge. The
    // release then leaves the width as it was, and the two whole-window pictures can be compared.
    moveTo(Splitter(w), {0, 40});
    release(Splitter(w), {0, 40});
    QApplication::processEvents();
    const QImage after = w.grab().toImage();

    const QRgb under = before.pixel(spot);
    // The mask drops the alpha byte, which ~ would flip as well: opaque white 0xFFFFFFFF must
    // become black, 0x000000, in the colour bytes.
    EXPECT_EQ(during.pixel(spot) & 0xFFFFFF, ~under & 0xFFFFFF) << "every pixel under the line is inverted";
    EXPECT_EQ(after, before) << "the panes show as they were";
}

}  // namespace
