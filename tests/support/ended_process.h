// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A process id that no process has now: that of a child that has ended and
// been waited for.

#include <cstdlib>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}
