// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/window_placement.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

namespace {

// Applies placements to Qt widgets and checks them both through getWindowPlacement and through the
// widget's own geometry. The round-trip cases combine a starting state with a show command, and
// the remaining tests cover restoring, unset positions and extreme edges. The default minimized
// and maximized positions use four different numbers, so mixed-up coordinates would show.
WindowPlacement placementWith(RECT rect, std::uint32_t showCmd, POINT min = {10, 20}, POINT max = {30, 40})
{
    WindowPlacement placement;
    placement.showCmd = showCmd;
    placement.ptMinPosition = min;
    placement.ptMaxPosition = max;
    placement.rcNormalPosition = rect;
    return placement;
}

enum class Start { hidden, shown, maximized, minimized };

struct RoundTripCase {
    const char* name;
    Start start;
    std::uint32_t showCmd;
};

class WindowPlacementTest : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void bring(QWidget& window, Start start)
    {
        // Differs from the rectangle applied later in position and size, so a placement that was
        // ignored cannot pass. A hidden start does nothing more after this.
        window.setGeometry(50, 60, 300, 200);
        if (start == Start::shown)
            window.show();
        else if (start == Start::maximized)
            window.showMaximized();
        else if (start == Start::minimized)
            window.showMinimized();
    }
};

TEST_P(WindowPlacementTest, WhatIsAppliedIsReadBack)
{
    const RoundTripCase& c = GetParam();
    QWidget window;
    bring(window, c.start);
    const RECT rect{100, 110, 600, 500};

    setWindowPlacement(window, placementWith(rect, c.showCmd));
    const WindowPlacement back = getWindowPlacement(window);

    EXPECT_EQ(back.rcNormalPosition, rect);
    EXPECT_EQ(back.ptMinPosition, (POINT{10, 20}));
    EXPECT_EQ(back.ptMaxPosition, (POINT{30, 40}));
    EXPECT_EQ(back.showCmd, c.showCmd);
    // RECT holds edges and QRect holds a size: 600 - 100 gives the width 500, and 500 - 110 the
    // height 390.
    EXPECT_EQ(window.normalGeometry(), QRect(100, 110, 500, 390));
    EXPECT_EQ(window.isVisible(), c.start != Start::hidden) << "visibility is not the placement's business";
}

// In the last case the command differs from the starting state, so applying it must take the
// window out of its maximized state.
INSTANTIATE_TEST_SUITE_P(States, WindowPlacementTest,
                         ::testing::Values(RoundTripCase{"hidden", Start::hidden, SW_SHOWNORMAL},
                                           RoundTripCase{"shown", Start::shown, SW_SHOWNORMAL},
                                           RoundTripCase{"maximized", Start::maximized, SW_SHOWMAXIMIZED},
                                           RoundTripCase{"minimized", Start::minimized, SW_SHOWMINIMIZED},
                                           RoundTripCase{"maximizedIsRestored", Start::maximized, SW_SHOWNORMAL}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(WindowPlacementRecordTest, AMaximizedWindowComesBackToTheAppliedRectangle)
{
    QWidget window;
    window.showMaximized();
    setWindowPlacement(window, placementWith({100, 110, 600, 500}, SW_SHOWMAXIMIZED));
    ASSERT_TRUE(window.isMaximized());
    // The rectangle was applied while the window was maximized, so it shows as the geometry once
    // the window is restored.
    window.showNormal();
    EXPECT_EQ(window.geometry(), QRect(100, 110, 500, 390));
}

TEST(WindowPlacementRecordTest, UnknownMinimizedAndMaximizedPositionsReadAsMinusOne)
{
    QWidget window;
    window.setGeometry(5, 6, 70, 80);
    const WindowPlacement placement = getWindowPlacement(window);
    EXPECT_EQ(placement.ptMinPosition, (POINT{-1, -1}));
    EXPECT_EQ(placement.ptMaxPosition, (POINT{-1, -1}));
    // The right and bottom edges lie just past the window: 5 + 70 is 75 and 6 + 80 is 86.
    EXPECT_EQ(placement.rcNormalPosition, (RECT{5, 6, 75, 86}));
    EXPECT_EQ(placement.showCmd, SW_SHOWNORMAL);
    // The size of the Windows structure: three 32-bit fields, two points and a rectangle, 12 + 16
    // + 16 bytes.
    EXPECT_EQ(placement.length, 44u);
}

TEST(WindowPlacementRecordTest, ExtremeOrInvertedEdgesGiveAnEmptyOrLargestSizeNotAnOverflow)
{
    QWidget window;
    // The width, INT_MAX - INT_MIN, does not fit in an int, so it has to be limited without being
    // computed as one.
    setWindowPlacement(window, placementWith({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, SW_SHOWNORMAL));
    EXPECT_EQ(window.width(), QWIDGETSIZE_MAX);
    // Right minus left is -500. The size collapses, but the left and top edges still place the
    // window.
    setWindowPlacement(window, placementWith({600, 500, 100, 100}, SW_SHOWNORMAL));
    EXPECT_EQ(window.pos(), QPoint(600, 500));
    EXPECT_LE(window.width(), 1);
    EXPECT_LE(window.height(), 1);
}

}  // namespace
