// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A private temporary folder for one fuzzing process (under $TMPDIR), with
// whole-file reads and writes. Removed when the process exits normally.

#include <optional>
#include <string>
#include <sys/types.h>

class ScratchFolder {
public:
    static ScratchFolder& instance();

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder();
    ~ScratchFolder();

    std::string folder_;
};

// Replaces the file with `bytes` and gives it the permission bits `mode`.
void writeWholeFile(const std::string& path, const std::string& bytes, mode_t mode);
// The file's bytes, or nothing when it does not exist.
std::optional<std::string> readWholeFile(const std::string& path);
// The file's permission bits.
mode_t permissionsOf(const std::string& path);
