// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/window_placement.h"

#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kMinPositionProperty = "platform.ptMinPosition";
constexpr const char* kMaxPositionProperty = "platform.ptMaxPosition";

POINT keptPosition(const QWidget& window, const char* property)
{
    const QVariant kept = window.property(property);
    if (!kept.isValid())
        return {};
    const QPoint point = kept.toPoint();
    return {point.x(), point.y()};
}

void keepPosition(QWidget& window, const char* property, const POINT& point)
{
    window.setProperty(property, QPoint(point.x, point.y));
}

// The normal geometry is empty before the widget has become a window.
QRect normalRectangle(const QWidget& window)
{
    const QRect normal = window.normalGeometry();
    return normal.isNull() ? window.geometry() : normal;
}

// Width and height of a RECT, computed wide so that extreme edges cannot
// overflow, and kept within what a widget accepts.
int extent(std::int32_t from, std::int32_t to)
{
    const std::int64_t size = std::int64_t{to} - from;
    return static_cast<int>(std::clamp<std::int64_t>(size, 0, QWIDGETSIZE_MAX));
}

Qt::WindowStates statesFor(const QWidget& window, std::uint32_t showCmd)
{
    Qt::WindowStates states = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (showCmd == SW_SHOWMINIMIZED)
        states |= Qt::WindowMinimized;
    else if (showCmd == SW_SHOWMAXIMIZED)
        states |= Qt::WindowMaximized;
    return states;
}

}  // namespace

WindowPlacement getWindowPlacement(const QWidget& window)
{
    WindowPlacement placement;
    if (window.isMinimized())
        placement.showCmd = SW_SHOWMINIMIZED;
    else if (window.isMaximized())
        placement.showCmd = SW_SHOWMAXIMIZED;
    placement.ptMinPosition = keptPosition(window, kMinPositionProperty);
    placement.ptMaxPosition = keptPosition(window, kMaxPositionProperty);
    const QRect normal = normalRectangle(window);
    placement.rcNormalPosition = {normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height()};
    return placement;
}

void setWindowPlacement(QWidget& window, const WindowPlacement& placement)
{
    keepPosition(window, kMinPositionProperty, placement.ptMinPosition);
    keepPosition(window, kMaxPositionProperty, placement.ptMaxPosition);

    const RECT& r = placement.rcNormalPosition;
    const QRect normal(r.left, r.top, extent(r.left, r.right), extent(r.top, r.bottom));
    const Qt::WindowStates wanted = statesFor(window, placement.showCmd);

    // Qt sets the normal geometry of a window only while it is in the normal
    // state; it keeps it as the normal geometry when the window is maximized
    // or minimized again.
    const Qt::WindowStates normalState = wanted & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (window.windowState() != normalState)
        window.setWindowState(normalState);
    window.setGeometry(normal);
    if (wanted != normalState)
        window.setWindowState(wanted);
}

}  // namespace platform
