// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/unnamed_file.h"

#include "cli/messages.h"
#include "platform/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <sys/mman.h>
#include <string>

// Opens nameless files for spooled data, in the private folder or in memory; the folder's path is
// looked up once, on the first call, and kept for the run.
int unnamedFileInPrivateFolder()
{
    static const std::filesystem::path folder = platform::privateFolder();
    const platform::PrivateFile made = platform::createUnnamedPrivateFile(folder);
    if (made.fd >= 0)
        return made.fd;
    if (!made.refusal.empty()) {  // said once; the spool goes to memory
        static std::once_flag said;
        std::call_once(said, [&] { std::fputs(cli_messages::line(made.refusal).c_str(), stderr); });
    }
    // Set last, since writing the message above may change errno.
    errno = made.error;
    return -1;
}

int unnamedFileInMemory() { return ::memfd_create("sorafumi-spool", MFD_CLOEXEC); }
