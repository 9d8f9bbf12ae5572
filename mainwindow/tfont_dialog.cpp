// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/tfont_dialog.h"

#include "platform/design_font.h"
#include "platform/prompter.h"

#include <cmath>

TFontDialog::TFontDialog() : Font(platform::designFont(12)) {}

bool TFontDialog::Execute(QWidget* owner)
{
    if (!platform::currentPrompter().chooseFont(owner, Font))
        return false;
    platform::setFace(Font, Font.family());
    return true;
}

int fontPoints(const QFont& font, int dotsPerInch)
{
    if (font.pointSizeF() > 0)
        return static_cast<int>(std::lround(font.pointSizeF()));
    // A font sized in pixels has no positive point size; 16 pixels at 96 dots per inch make 12
    // points.
    return static_cast<int>(std::lround(font.pixelSize() * 72.0 / dotsPerInch));
}
