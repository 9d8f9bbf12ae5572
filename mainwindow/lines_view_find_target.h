// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The text of a ShownLinesView as the find bar searches it: the view's own
// lines, which a search reads on in as far as it needs.

#include "mainwindow/find_target.h"

class ShownLinesView;

class LinesViewFindTarget : public FindTarget {
    Q_OBJECT
public:
    explicit LinesViewFindTarget(ShownLinesView& view);

    ShownLines* text() override;
    TextMatch selection() override;
    bool select(TextMatch match) override;
    QWidget* widget() override;

private:
    ShownLinesView& view_;
};
