// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Passes on the mouse presses, moves and releases that one control
// receives, as signals, without taking them from the control. Double
// clicks are not passed on as presses.

#include <QObject>

class QMouseEvent;
class QWidget;

class MouseEventRelay : public QObject {
    Q_OBJECT
public:
    explicit MouseEventRelay(QWidget* control);

signals:
    void pressed(const QMouseEvent& event);
    void moved(const QMouseEvent& event);
    void released(const QMouseEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
