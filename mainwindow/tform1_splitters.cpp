// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The two bars between the panes: Splitter sets the width of the browser
// side, SplitterLeft the height of the folder list.

#include "mainwindow/tform1.h"

#include "mainwindow/mouse_event_relay.h"

#include <QFrame>
#include <QMouseEvent>

namespace {

// A drag starts with the left button alone, with no Shift, Ctrl or Alt.
bool startsDrag(const QMouseEvent& event)
{
    constexpr Qt::KeyboardModifiers modifierKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return event.button() == Qt::LeftButton && event.buttons() == Qt::LeftButton && !(event.modifiers() & modifierKeys);
}

QPoint pointerOf(const QMouseEvent& event) { return event.position().toPoint(); }

}  // namespace

void TForm1::createSplitters()
{
    MainSplit = std::make_unique<TSplitControl>(this);
    LeftSplit = std::make_unique<TSplitControl>(this);
    auto* main = new MouseEventRelay(Splitter);
    connect(main, &MouseEventRelay::pressed, this, &TForm1::SplitterMouseDown);
    connect(main, &MouseEventRelay::moved, this, &TForm1::SplitterMouseMove);
    connect(main, &MouseEventRelay::released, this, &TForm1::SplitterMouseUp);
    auto* left = new MouseEventRelay(SplitterLeft);
    connect(left, &MouseEventRelay::pressed, this, &TForm1::SplitterLeftMouseDown);
    connect(left, &MouseEventRelay::moved, this, &TForm1::SplitterLeftMouseMove);
    connect(left, &MouseEventRelay::released, this, &TForm1::SplitterLeftMouseUp);
}

void TForm1::SplitterMouseDown(const QMouseEvent& event)
{
    if (startsDrag(event))
        MainSplit->StartTracking(Splitter, LeftPanel);
}

void TForm1::SplitterMouseMove(const QMouseEvent& event)
{
    if (MainSplit->IsTracking())
        MainSplit->TrackTo(pointerOf(event).x(), pointerOf(event).y());
}

// The boxes above and below the browser follow the new width of its side.
void TForm1::SplitterMouseUp(const QMouseEvent&)
{
    if (MainSplit->IsTracking())
        MainSplit->FinishTracking();
    FormResize();
}

void TForm1::SplitterLeftMouseDown(const QMouseEvent& event)
{
    if (startsDrag(event))
        LeftSplit->StartTracking(SplitterLeft, LeftTopPanel);
}

void TForm1::SplitterLeftMouseMove(const QMouseEvent& event)
{
    if (LeftSplit->IsTracking())
        LeftSplit->TrackTo(pointerOf(event).x(), pointerOf(event).y());
}

void TForm1::SplitterLeftMouseUp(const QMouseEvent&)
{
    if (LeftSplit->IsTracking())
        LeftSplit->FinishTracking();
}
