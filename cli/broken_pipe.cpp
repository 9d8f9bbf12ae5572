// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/broken_pipe.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

// Gives SIGPIPE its default action back, and can end the process by raising it.
void restoreSigpipe() { std::signal(SIGPIPE, SIG_DFL); }

void endByBrokenPipe()
{
    restoreSigpipe();
    // Were it still blocked in this thread, the raised SIGPIPE would only stay pending.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
    ::raise(SIGPIPE);
    ::_exit(128 + SIGPIPE);  // not reached
}
