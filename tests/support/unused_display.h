// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// An X display name that no server on this machine answers to: neither its
// socket nor its lock file exists.

#include <filesystem>
#include <string>

inline std::string unusedDisplay()
{
    for (int number = 97; number < 400; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
    return ":399";
}
