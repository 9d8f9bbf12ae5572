// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Puts the process's working folder back where it was when the guard was
// made: the browser controls move it as they move.

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

class WorkingFolderGuard {
public:
    WorkingFolderGuard() : saved_(::getcwd(nullptr, 0)) {}
    ~WorkingFolderGuard()
    {
        if (saved_ && ::chdir(saved_) != 0)
            ADD_FAILURE() << "could not return to " << saved_;
        std::free(saved_);
    }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

private:
    char* saved_;
};
