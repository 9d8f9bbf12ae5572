// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The windows' designed face, "ＭＳ Ｐゴシック", asked for by name. Where it
// is not installed, an installed Japanese face takes its place rather than
// whatever face fontconfig would pick for an unknown name: IPA P Gothic
// (fonts-ipafont-gothic), else Noto Sans CJK JP (fonts-noto-cjk). IPA P
// Gothic comes first because a printed PDF's text keeps every character in
// it; Noto Sans CJK's glyphs are shared between characters (its digits, 田
// as the radical ⽥), so a PDF printed in it reads back wrongly. The font's
// family stays the designed name, so it is what the settings keep; a stored
// face is applied the same way.

#include <QFont>
#include <QStringList>

namespace platform {

// The Japanese faces behind every face the windows apply, in this order.
inline QStringList japaneseFallbackFaces()
{
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

// Gives `font` the face `face`, with the Japanese faces behind it for the
// characters that `face` lacks or for a face that is not installed. Every
// face the windows apply (designed, stored or chosen in a dialog) goes
// through here, so a face looks the same in every run.
inline void setFace(QFont& font, const QString& face)
{
    font.setFamilies(QStringList{face} + japaneseFallbackFaces());
}

inline QFont designFont(int pixelSize)
{
    QFont font;
    setFace(font, QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace platform
