// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The line of a bar's drag: a child of the window laid over the panes that
// inverts every pixel under it. It paints nothing of its own, so whatever
// lies beneath shows again, untouched, once it is hidden or deleted.

#include <QWidget>

class TrackLine : public QWidget {
    Q_OBJECT
public:
    explicit TrackLine(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
};
