// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What the desktop knows a window program by: the desktop entry it was
// started from (the entry's file name without ".desktop", which also names
// its AppStream component) and its icon, whose sizes the program carries in
// its resources as :/icons/SIZExSIZE/NAME.png (cmake/HicolorIcons.cmake).

#include <QIcon>
#include <QString>

namespace platform {

// Every size of the icon `iconName` in the program's resources; a null
// icon when there are none.
QIcon programIcon(const QString& iconName);

// Gives the running application the desktop file name `desktopId` and the
// window icon `iconName`. Needs the application object.
void setProgramIdentity(const QString& desktopId, const QString& iconName);

}  // namespace platform
