// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Whether a folder can be shown, and making it the working folder. Paths go
// to the system through platform::encodeFileName, so folders whose names
// are not UTF-8 work as well as any other.

#include <QString>

namespace browser {

// True when `folder` exists, is a folder (or a link to one) and this process
// may list it and enter it.
bool canEnterFolder(const QString& folder);

// The process's working folder ("/" when the system cannot tell it).
QString currentWorkingFolder();

// Makes `folder` the process's working folder; false when that fails.
bool changeWorkingFolder(const QString& folder);

}  // namespace browser
