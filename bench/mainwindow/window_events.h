// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Timing a running window: its events run until something holds (noting the
// longest turn where asked), the first paint of a widget that shows what is
// awaited, and the wait for a window to be exposed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace bench_window {

inline double seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// Runs the window's events until `done` holds or `limitMs` have passed,
// noting the longest turn of the event loop in `longestStall`.
template <class Condition>
bool runEventsNotingStalls(Condition done, qint64 limitMs, double& longestStall)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longestStall = std::max(longestStall, seconds(turn));
    }
    return true;
}

// Runs the window's events until `done` holds or `limitMs` have passed.
template <class Condition>
bool runEventsUntil(Condition done, qint64 limitMs)
{
    double ignored = 0;
    return runEventsNotingStalls(std::move(done), limitMs, ignored);
}

// Notes when a widget is first painted after arm(), with `shows` true at
// that moment (when given).
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget, std::function<bool()> shows = {}) : shows_(std::move(shows))
    {
        widget.installEventFilter(this);
    }
    void arm() { painted_ = false; }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && (!shows_ || shows_()))
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> shows_;
    bool painted_ = false;
};

inline bool isExposed(const QWidget& widget) { return widget.windowHandle() && widget.windowHandle()->isExposed(); }

// Runs the events until `widget` is exposed, for five seconds at the most.
inline bool exposed(QWidget& widget)
{
    return runEventsUntil([&] { return isExposed(widget); }, 5000);
}

}  // namespace bench_window
