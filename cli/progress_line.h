// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The progress line of a batch on standard error: files done, bytes read,
// speed and the time left, redrawn in place. Shown only when standard error
// is a terminal and the user did not ask for quiet.

#include <chrono>
#include <cstdint>
#include <string>

class ProgressLine {
public:
    ProgressLine(bool enabled, std::size_t files);

    // Redraws the line when it was last drawn long enough ago.
    void update(std::size_t filesDone, std::uint64_t bytesDone);
    // Takes the line away (before a message, and at the end).
    void clear();
    bool enabled() const { return enabled_; }

    // The text of the line, for the given figures.
    static std::string text(std::size_t filesDone, std::size_t files, std::uint64_t bytesDone, double seconds);

private:
    bool enabled_;
    std::size_t files_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point drawn_;
};
