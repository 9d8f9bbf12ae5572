// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The operations of TRegIO that work on widgets: the window placement kept
// in the "Position" value.

#include "settings/position_text.h"
#include "settings/tregio.h"

#include "platform/window_placement.h"

#include <QWidget>

void TRegIO::LoadControlPosition(QWidget* control)
{
    const std::optional<PositionItems> items = positionItems(readPositionText());
    if (!items || !control)
        return;
    // Both numbers are converted before the move, so a ConversionError from either one leaves the
    // control where it was.
    const int left = toInteger((*items)[4]);
    const int top = toInteger((*items)[5]);
    control->move(left, top);
}

void TRegIO::LoadWindowPosition(QWidget* window)
{
    const std::optional<PositionItems> items = positionItems(readPositionText());
    if (!items || !window)
        return;
    // The stored items are laid over the window's present placement, so a field that
    // applyPositionItems does not set keeps its current value. The flags are the exception, being
    // replaced outright.
    platform::WindowPlacement placement = platform::getWindowPlacement(*window);
    placement.flags = platform::WPF_SETMINPOSITION;
    applyPositionItems(placement, *items);
    platform::setWindowPlacement(*window, placement);
}

void TRegIO::SaveWindowPosition(QWidget* window)
{
    if (window)
        writePositionText(formatPositionText(platform::getWindowPlacement(*window)));
}
