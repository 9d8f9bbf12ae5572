#pragma once
// Per-user folders, following the XDG base directory rules.
//
//   configFolder()  ${XDG_CONFIG_HOME:-$HOME/.config}/Kumoden       settings store
//   privateFolder() ${XDG_DATA_HOME:-$HOME/.local/share}/Kumoden/Sorafumi
//                   the program's own working files ("$$$1.$$$", "$$Dec.tmp"),
//                   created on demand with owner-only rights (0700)
//
// An XDG variable that is empty or not an absolute path is ignored, as the
// XDG rules say. Header-only, so that the decoder can use it without linking
// anything of the platform layer.

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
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

// Creates every missing folder of `folder`; the last one gets mode 0700.
inline bool makePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder is created if it is missing; when that fails the path is still
// returned, and writing into it fails with the writer's own message.
inline std::filesystem::path privateFolder()
{
    const std::filesystem::path folder = xdgFolder("XDG_DATA_HOME", ".local/share") / "Kumoden" / "Sorafumi";
    makePrivateFolder(folder);
    return folder;
}

}  // namespace platform
