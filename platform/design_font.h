#pragma once
// The windows' designed face, "ＭＳ Ｐゴシック", asked for by name. Where it
// is not installed, an installed Japanese face takes its place (Noto Sans CJK
// JP, from fonts-noto-cjk), rather than whatever face fontconfig would pick
// for an unknown name. The font's family stays the designed name, so it is
// what the settings keep; a stored face is applied the same way.

#include <QFont>
#include <QStringList>

namespace platform {

// Gives `font` the face `face`, with the Japanese face behind it for the
// characters that `face` lacks or for a face that is not installed. Every
// face the windows apply (designed, stored or chosen in a dialog) goes
// through here, so a face looks the same in every run.
inline void setFace(QFont& font, const QString& face)
{
    font.setFamilies({face, QStringLiteral("Noto Sans CJK JP")});
}

inline QFont designFont(int pixelSize)
{
    QFont font;
    setFace(font, QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace platform
