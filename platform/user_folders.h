// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Per-user folders, following the XDG base directory rules.
//
//   configFolder()  ${XDG_CONFIG_HOME:-$HOME/.config}/Kumoden       settings store
//   privateFolder() ${XDG_DATA_HOME:-$HOME/.local/share}/Kumoden/Sorafumi
//                   the program's own working files ("$$$1.$$$", "$$Dec.tmp"),
//                   created on demand with owner-only rights (0700) and used
//                   only while it stays so (private_folder.h)
//
// An XDG variable that is empty or not an absolute path is ignored, as the
// XDG rules say. Header-only, so that the decoder can use it without linking
// anything of the platform layer.

#include "platform/private_folder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace platform {

inline std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

inline std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    return homeFolder() / fallbackBelowHome;
}

inline std::filesystem::path configFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config") / "Kumoden";
}

// The private folder's path; nothing is made.
inline std::filesystem::path privateFolderPath()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "Kumoden" / "Sorafumi";
}

// The folder is created if it is missing; when that fails, or the folder is
// not fit for use, the path is still returned: the writers make their files
// with createPrivateFile(), which says why it cannot.
inline std::filesystem::path privateFolder()
{
    const std::filesystem::path folder = privateFolderPath();
    makePrivateFolder(folder);
    return folder;
}

// True when `file` names an entry of the private folder itself.
inline bool inPrivateFolder(const std::filesystem::path& file)
{
    return file.parent_path().lexically_normal() == privateFolderPath().lexically_normal();
}

}  // namespace platform
