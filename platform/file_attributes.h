// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// File attributes are the permission bits here (mode & 07777).
//
// saveAndClearAttributes() returns the bits as they are (-1 when the file
// cannot be examined) and makes sure that the owner may read the file,
// adding only the owner's read bit when it is missing; it never takes a
// right away. restoreAttributes() puts the bits back exactly, touching the
// file only when they differ. Header-only, like the rest of the Qt-free
// platform stand-ins that the decoder uses.

#include <sys/stat.h>

namespace platform {

inline int saveAndClearAttributes(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return -1;
    const int bits = static_cast<int>(st.st_mode & 07777);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IRUSR))
        ::chmod(path, static_cast<mode_t>(bits) | S_IRUSR);
    return bits;
}

inline void restoreAttributes(const char* path, int bits)
{
    if (bits < 0)
        return;
    struct stat st {};
    if (::stat(path, &st) != 0 || static_cast<int>(st.st_mode & 07777) == bits)
        return;
    ::chmod(path, static_cast<mode_t>(bits));
}

}  // namespace platform
