// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/writeback.h"

#include <fcntl.h>
#include <sys/stat.h>

// Counts bytes until 8 MiB are pending, then asks once whether the descriptor is a regular file; a
// failed fstat or another kind disables it for good.
void Writeback::wrote(std::size_t bytes)
{
    if ((unstarted_ += bytes) < kBytes || regularFile_ == 0)
        return;
    if (regularFile_ < 0) {
        struct stat st {};
        regularFile_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
        if (regularFile_ == 0)
            return;
    }
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    unstarted_ = 0;
}
