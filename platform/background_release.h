// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Lets go of a file whose last name has just gone in a short-lived process
// of its own, so that the system's work of dropping it does not hold up
// this one: freeing its cached pages and its blocks, which on a disk
// mounted with discard waits for the disk (about 20 ms for 60 MiB on the
// machines this was measured on). The file is dropped all the same, a few
// milliseconds later; the children are reaped on later calls and never
// waited for.

#include <sys/types.h>

namespace platform {

// Closes `fd` here and in a child that exits at once; returns the child.
// Where no child can be made (-1), `fd` is closed here and the file dropped
// now.
pid_t releaseInBackground(int fd);

}  // namespace platform
