// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/program_identity.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace platform {

// Gathers the PNG files of one icon from the size folders under :/icons into a single QIcon, and
// hands that icon to QGuiApplication together with the desktop file name.
QIcon programIcon(const QString& iconName)
{
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A folder named 48x48 and the icon name editor give :/icons/48x48/editor.png.
        const QString file = icons.filePath(size + QLatin1Char('/') + iconName + QStringLiteral(".png"));
        if (QFileInfo::exists(file))
            icon.addFile(file);
    }
    return icon;
}

void setProgramIdentity(const QString& desktopId, const QString& iconName)
{
    QGuiApplication::setDesktopFileName(desktopId);
    QGuiApplication::setWindowIcon(programIcon(iconName));
}

}  // namespace platform
