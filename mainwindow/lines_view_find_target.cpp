// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/lines_view_find_target.h"

#include "mainwindow/shown_lines_view.h"

// Lets the find bar search a ShownLinesView by converting between the view's line positions and
// the offsets a search uses. The view is also the parent, so this target is deleted with it at the
// latest.
LinesViewFindTarget::LinesViewFindTarget(ShownLinesView& view) : FindTarget(&view), view_(view)
{
    connect(&view_, &ShownLinesView::linesReplaced, this, &FindTarget::textReplaced);
}

ShownLines* LinesViewFindTarget::text() { return view_.lines(); }

TextMatch LinesViewFindTarget::selection()
{
    const ShownLines* lines = view_.lines();
    if (!lines)
        return {};
    const TextSelection selected = view_.selection();
    return {lines->offsetOf(selected.start()), lines->offsetOf(selected.end())};
}

bool LinesViewFindTarget::select(TextMatch match)
{
    if (ShownLines* lines = view_.lines()) {
        const TextPosition from = lines->positionOf(match.start);
        view_.showFound(from, lines->positionOf(match.end));
    }
    // The lines come from the view itself, so selecting is never put off and selectedLater() is
    // not sent from here.
    return true;
}

QWidget* LinesViewFindTarget::widget() { return &view_; }
