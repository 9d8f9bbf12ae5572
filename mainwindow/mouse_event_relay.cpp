// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/mouse_event_relay.h"

#include <QMouseEvent>
#include <QWidget>

// Filters the control's events and emits a signal for a press, move or release before the control
// handles it.
MouseEventRelay::MouseEventRelay(QWidget* control) : QObject(control)
{
    control->installEventFilter(this);
}

bool MouseEventRelay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The event is passed by reference and lasts only for its delivery, so slots must use it
        // at once.
        emit pressed(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        emit moved(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        emit released(*static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
