// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// One of the thin bars between the main window's panes: a plain frame
// with a resize cursor, which assistive tools see as a separator.

#include <QFrame>

class PaneBar : public QFrame {
    Q_OBJECT
public:
    PaneBar(Qt::CursorShape cursor, QWidget* parent);
};
