// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The generated input files that the decoder benchmarks read: written once
// per run into a fresh temporary folder, which is removed at exit. Each file
// has a second name (a hard link): the decoder keeps its verdict on the last
// file it detected, so a benchmark that must scan every time alternates
// between the two names.

#include "bench/generated_input.h"

#include <filesystem>
#include <string>

enum class BenchFile { Mail, FormShiftJis, FormEucJp, FormJis };

class BenchFiles {
public:
    // The files of this run, generated on first use.
    static BenchFiles& instance();

    // `name` 0 or 1: the file's first or second name.
    const std::string& path(BenchFile file, int name = 0) const;
    std::uint64_t size() const { return kFileSize; }
    // A scratch path in the same folder for decoder output.
    std::string outputPath() const { return (folder_ / "decoded.txt").string(); }

    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;

private:
    BenchFiles();
    ~BenchFiles();

    static constexpr std::uint64_t kFileSize = 4ULL << 20;
    static constexpr std::uint64_t kSeed = 20240401;

    std::filesystem::path folder_;
    std::string paths_[4][2];
};
