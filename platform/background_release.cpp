// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/background_release.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::mutex childrenMutex;
std::vector<pid_t> children;

// Reaps the children that have ended, without waiting for the others.
void reapEnded()
{
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

pid_t releaseInBackground(int fd)
{
    std::lock_guard lock(childrenMutex);
    reapEnded();
    // The child takes no signal: it only closes and exits (and the process
    // may have threads, after whose fork only such calls are safe).
    sigset_t all, before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = ::fork();
    if (child == 0) {
        // Nothing but the file is kept open, so that the child holds up no
        // pipe or other file of this process.
        if (fd > 0)
            ::close_range(0, static_cast<unsigned>(fd) - 1, 0);
        ::close_range(static_cast<unsigned>(fd) + 1, UINT_MAX, 0);
        ::close(fd);
        ::_exit(0);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child > 0)
        children.push_back(child);
    ::close(fd);
    return child;
}

}  // namespace platform
