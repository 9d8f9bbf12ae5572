// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/progress_line.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Keeps one status line on standard error, redrawn in place at most once per 200 ms. update()
// measures the time since construction, lets text() word the figures and writes them over the old
// line; clock() formats the time left. shown_ says whether a line is on screen, so the first
// update(), or one after clear(), draws without waiting.
std::string clock(double seconds)
{
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

// drawn_ copies started_, which must therefore stay declared first in the class.
ProgressLine::ProgressLine(bool enabled, std::size_t files)
    : enabled_(enabled && ::isatty(STDERR_FILENO)), files_(files), started_(std::chrono::steady_clock::now()),
      drawn_(started_)
{
}

std::string ProgressLine::text(std::size_t filesDone, std::size_t files, std::uint64_t bytesDone, double seconds)
{
    const double mib = static_cast<double>(bytesDone) / (1024.0 * 1024.0);
    char line[160];
    std::snprintf(line, sizeof line, "sorafumi-decode: %zu/%zu files, %.1f MiB, %.1f MiB/s", filesDone, files, mib,
                  seconds > 0 ? mib / seconds : 0.0);
    std::string result = line;
    // The rest is assumed to go at the average pace per file: 2 of 6 files in 10 s gives 10 * 4 /
    // 2 = 20, "0:20 left". With no file done this would divide by zero.
    if (filesDone > 0 && filesDone < files)
        result += ", " + clock(seconds * static_cast<double>(files - filesDone) / static_cast<double>(filesDone)) +
                  " left";
    return result;
}

void ProgressLine::update(std::size_t filesDone, std::uint64_t bytesDone)
{
    if (!enabled_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - drawn_ < std::chrono::milliseconds(200))
        return;
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const std::string line = "\r\033[K" + text(filesDone, files_, bytesDone, seconds);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    shown_ = true;
}

void ProgressLine::clear()
{
    if (!shown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
}
