// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A fresh, empty XDG_CONFIG_HOME for the life of one test; the variable and
// the folder are restored and removed afterwards. The registry store of the
// test therefore lives in <folder>/Kumoden/registry.sqlite3.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TemporaryConfigHome {
public:
    TemporaryConfigHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kumoden-config-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previous_ = old;
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }

    ~TemporaryConfigHome()
    {
        if (previous_)
            ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path storeFolder() const { return folder_ / "Kumoden"; }
    std::filesystem::path storeFile() const { return storeFolder() / "registry.sqlite3"; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};
