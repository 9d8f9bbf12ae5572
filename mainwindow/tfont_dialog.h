// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The main window's one font dialog, shared by its two font commands. It
// keeps the font it last held between uses: the one it was given, or the
// one chosen in it.

#include <QFont>

class QWidget;

class TFontDialog {
public:
    TFontDialog();

    // Shows the dialog through the installed prompter, starting from Font.
    // True when the user confirmed; Font is then the chosen font.
    bool Execute(QWidget* owner);

    QFont Font;
};

// The size of `font` in whole points, however it was given; a pixel size
// is converted at `dotsPerInch`.
int fontPoints(const QFont& font, int dotsPerInch);
