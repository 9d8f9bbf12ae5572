// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A file without a name: it takes no room once its descriptor is closed,
// whatever happens to the process. Each returns the descriptor (read and
// write), or -1 with errno set.

// In the program's private per-user folder; -1 where that folder cannot
// hold one, or is not ours alone (which is said once on standard error).
int unnamedFileInPrivateFolder();

// In memory.
int unnamedFileInMemory();
