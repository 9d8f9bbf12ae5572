// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "settings/position_text.h"
#include "settings_fixture.h"

#include <QWidget>

using namespace platform;

namespace {

// Checks how window and control positions go to the settings store and come back through regio.
// The stored form is one text of eight comma-separated numbers: the minimised point, the maximised
// point, then left, top, right and bottom of the normal rectangle. Tests either save a real widget
// and compare the stored text, or plant a text with storePosition, load it into a widget and
// compare the result. Right and bottom lie one past the last pixel, so the width is right minus
// left.
class PlacementTest : public SettingsTest {
protected:
    PlacementTest()
    {
        regio.Root_Key = 0;  // as the view window stores it: placement ignores it
        regio.Sub_Key = "Software\\Kumoden";
        regio.Pgm_Key = "Sorafumi";
        regio.Data_Key = "Position";
        // The tests that expect an unchanged window, and the fallback numbers in the malformed
        // cases, count on this rectangle: its right edge is 350 and its bottom edge 260.
        window.setGeometry(50, 60, 300, 200);
    }

    void storePosition(const std::string& text) { putValue("Software\\Kumoden\\Sorafumi\\Position", "Position", textValue(text)); }

    QWidget window;
};

TEST_F(PlacementTest, SaveWritesTheEightFieldsAndLoadGivesThemBack)
{
    window.setGeometry(100, 110, 500, 390);
    regio.SaveWindowPosition(&window);
    EXPECT_EQ(storedValue("Software\\Kumoden\\Sorafumi\\Position", "Position"),
              textValue("-1,-1,-1,-1,100,110,600,500"));

    QWidget other;
    other.setGeometry(0, 0, 10, 10);
    regio.LoadWindowPosition(&other);
    EXPECT_EQ(other.geometry(), QRect(100, 110, 500, 390));
    regio.SaveWindowPosition(&other);
    EXPECT_EQ(storedValue("Software\\Kumoden\\Sorafumi\\Position", "Position"),
              textValue("-1,-1,-1,-1,100,110,600,500"));
}

TEST_F(PlacementTest, AnEmptyDataKeyKeepsPositionInTheBaseKeyAndRootKeyDoesNotMatter)
{
    regio.Pgm_Key = "";
    regio.Data_Key = "";
    regio.SaveWindowPosition(&window);
    EXPECT_EQ(storedValue("Software\\Kumoden", "Position"), textValue("-1,-1,-1,-1,50,60,350,260"));
    EXPECT_EQ(regio.ReadString("Position"), "") << "value operations with Root_Key 0 open nothing";
}

TEST_F(PlacementTest, LoadAppliesAllEightFieldsAndKeepsTheShowState)
{
    storePosition("10,20,30,40,100,100,600,500");
    // Maximised before the load, so the stored rectangle must reach the normal position without
    // the window leaving its state; hence getWindowPlacement below instead of geometry().
    window.showMaximized();
    regio.LoadWindowPosition(&window);

    EXPECT_TRUE(window.isMaximized());
    const WindowPlacement placement = getWindowPlacement(window);
    EXPECT_EQ(placement.rcNormalPosition, (RECT{100, 100, 600, 500}));
    EXPECT_EQ(placement.ptMinPosition, (POINT{10, 20}));
    EXPECT_EQ(placement.ptMaxPosition, (POINT{30, 40}));
}

struct MalformedCase {
    const char* name;
    std::string text;
    QRect geometry;  // what the window (50, 60, 300 x 200) becomes
};

class MalformedPositionTest : public PlacementTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedPositionTest, ApplyOnlyWhatMakesSense)
{
    storePosition(GetParam().text);
    regio.LoadWindowPosition(&window);
    EXPECT_EQ(window.geometry(), GetParam().geometry);
}

const QRect kUnchanged(50, 60, 300, 200);

// A text without exactly eight items changes nothing. With eight, an item that does not convert
// keeps the window's own edge: in rightNotANumber the right stays 350, so the width is 350 - 100 =
// 250, and in outOfRange the left stays 50 rather than wrapping to 100. Edges stored the wrong way
// round give a size of zero, not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedPositionTest,
    ::testing::Values(MalformedCase{"sevenItems", "10,20,30,40,100,100,600", kUnchanged},
                      MalformedCase{"nineItems", "10,20,30,40,100,100,600,500,1", kUnchanged},
                      MalformedCase{"trailingCommaIsAnEmptyEighthItem", "10,20,30,40,100,100,600,", QRect(100, 100, 500, 160)},
                      MalformedCase{"empty", "", kUnchanged},
                      MalformedCase{"rightNotANumber", "10,20,30,40,100,100,x,500", QRect(100, 100, 250, 400)},
                      MalformedCase{"allNotNumbers", "a,b,c,d,e,f,g,h", kUnchanged},
                      MalformedCase{"outOfRange", "0,0,0,0,4294967396,100,600,500", QRect(50, 100, 550, 400)},
                      MalformedCase{"blanksAndQuotes", " 0, 0 0 0 \"100\",100,  600,500 ", QRect(100, 100, 500, 400)},
                      MalformedCase{"signs", "0,0,0,0,+100,-100,600,+500", QRect(100, -100, 500, 600)},
                      MalformedCase{"invertedEdges", "0,0,0,0,600,500,100,100", QRect(600, 500, 0, 0)}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(PlacementTest, LoadWithoutAStoredPositionChangesNothingAndCreatesOnlyTheBaseKey)
{
    regio.LoadWindowPosition(&window);
    EXPECT_EQ(window.geometry(), kUnchanged);
    EXPECT_TRUE(keyExists("Software\\Kumoden\\Sorafumi"));
    EXPECT_FALSE(keyExists("Software\\Kumoden\\Sorafumi\\Position"));
}

TEST_F(PlacementTest, LoadControlPositionMovesByLeftAndTopOnly)
{
    QWidget control(&window);
    control.setGeometry(1, 2, 30, 40);
    // Only the fifth and sixth items need to be numbers here; the control keeps its 30 x 40 size.
    storePosition("x,x,x,x,7,8,x,x");
    regio.LoadControlPosition(&control);
    EXPECT_EQ(control.geometry(), QRect(7, 8, 30, 40));

    storePosition("1,2,3,4,5,6,7");
    regio.LoadControlPosition(&control);
    EXPECT_EQ(control.geometry(), QRect(7, 8, 30, 40));
}

TEST_F(PlacementTest, LoadControlPositionLetsAConversionErrorThrough)
{
    QWidget control(&window);
    control.setGeometry(1, 2, 30, 40);
    // The second text has a good left, 7, but a bad top, so the unchanged geometry shows that both
    // are converted before the control moves.
    for (const char* text : {"0,0,0,0,left,8,0,0", "0,0,0,0,7,1.5,0,0"}) {
        storePosition(text);
        EXPECT_THROW(regio.LoadControlPosition(&control), ConversionError) << text;
        EXPECT_EQ(control.geometry(), QRect(1, 2, 30, 40)) << text;
    }
}

}  // namespace
