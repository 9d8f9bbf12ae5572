// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/descriptor_target.h"

#include "platform/text/write_all.h"

#include <sys/stat.h>
#include <unistd.h>

bool DescriptorTarget::write(const unsigned char* data, std::size_t size) { return platform::writeAll(fd_, data, size); }

bool DescriptorTarget::canRestart()
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    start_ = ::lseek(fd_, 0, SEEK_CUR);
    return start_ >= 0;
}

bool DescriptorTarget::restart()
{
    // ftruncate leaves the file offset where it was, so without the seek the next write would
    // leave a gap of zero bytes after start_. Before canRestart() succeeds, start_ is -1 and this
    // fails.
    return start_ >= 0 && ::ftruncate(fd_, start_) == 0 && ::lseek(fd_, start_, SEEK_SET) == start_;
}
