#pragma once
// The windows' designed face, "ＭＳ Ｐゴシック", asked for by name. Where it
// is not installed, an installed Japanese face takes its place (Noto Sans CJK
// JP, from fonts-noto-cjk), rather than whatever face fontconfig would pick
// for an unknown name. The font's family stays the designed name, so it is
// what the settings keep.

#include <QFont>
#include <QStringList>

namespace platform {

inline QFont designFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace platform
