// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/key_press_relay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPressRelay::KeyPressRelay(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

void KeyPressRelay::watch(QWidget* control)
{
    control->installEventFilter(this);
}

bool KeyPressRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && receivedFirst(watched)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty())
            emit typed(text.front());
    }
    return QObject::eventFilter(watched, event);
}

// Keys go to the control with the focus and, when it does not use them, on
// to its parents up to the window. The window is the first to receive a
// key only when none of its controls has the focus.
bool KeyPressRelay::receivedFirst(QObject* watched) const
{
    if (watched != window_)
        return true;
    const QWidget* focus = QApplication::focusWidget();
    return !focus || focus == window_ || !window_->isAncestorOf(focus);
}
