// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/mainwindow/bench_environment.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace bench_window {

namespace {
// Set at the end of the constructor and cleared at the start of the destructor, this pointer is
// what environment() dereferences, so that call is valid only in between.
BenchEnvironment* current = nullptr;
}

BenchEnvironment::BenchEnvironment()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sorafumi-window-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, hence the writable string; folder() builds on root_, so
    // this must come first.
    root_ = ::mkdtemp(pattern.data());
    ::setenv("XDG_CONFIG_HOME", folder("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", folder("data").c_str(), 1);
    if (::chdir(folder("work").c_str()) != 0)
        std::abort();
    installation_ = new platform::PrompterInstallation(prompter_);
    current = this;
}

BenchEnvironment::~BenchEnvironment()
{
    current = nullptr;
    delete installation_;
    // The process leaves the tree before deleting it, and the error_code overload reports a failed
    // removal without throwing.
    if (::chdir("/") == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

std::filesystem::path BenchEnvironment::folder(const std::string& name) const
{
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path);
    return path;
}

BenchEnvironment& environment() { return *current; }

}  // namespace bench_window
