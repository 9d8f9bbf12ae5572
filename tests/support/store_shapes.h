// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Things other than a store file that a settings folder may hold in the
// store's place (as dotfile links and hand-made mistakes leave them), and a
// listing of a folder tree, links not followed, that shows they stayed as
// they were and that nothing was made through them.

#include "support/temporary_config_home.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

enum class StoreShape {
    danglingLink,        // registry.sqlite3 -> gone.sqlite3, which does not exist
    linkToFolder,        // registry.sqlite3 -> ../elsewhere, an empty folder
    folder,              // registry.sqlite3 is an empty folder
    namedPipe,           // registry.sqlite3 is a named pipe that nobody writes
    linkLoop,            // registry.sqlite3 -> registry.sqlite3
    danglingFolderLink,  // the store's folder Kumoden -> gone, which does not exist
};

// The shapes in the store file's own place.
inline const StoreShape kStoreNameShapes[] = {StoreShape::danglingLink, StoreShape::linkToFolder, StoreShape::folder,
                                              StoreShape::namedPipe, StoreShape::linkLoop};
// Every shape.
inline const StoreShape kStoreShapes[] = {StoreShape::danglingLink, StoreShape::linkToFolder, StoreShape::folder,
                                          StoreShape::namedPipe,    StoreShape::linkLoop,
                                          StoreShape::danglingFolderLink};

inline void makeStoreShape(const TemporaryConfigHome& home, StoreShape shape)
{
    namespace fs = std::filesystem;
    const fs::path file = home.storeFile();
    if (shape == StoreShape::danglingFolderLink) {
        fs::create_symlink("gone", home.storeFolder());
        return;
    }
    fs::create_directories(home.storeFolder());
    switch (shape) {
    case StoreShape::danglingLink: fs::create_symlink("gone.sqlite3", file); break;
    case StoreShape::linkToFolder:
        fs::create_directory(home.folder() / "elsewhere");
        fs::create_symlink("../elsewhere", file);
        break;
    case StoreShape::folder: fs::create_directory(file); break;
    case StoreShape::namedPipe: ::mkfifo(file.c_str(), 0600); break;
    case StoreShape::linkLoop: fs::create_symlink("registry.sqlite3", file); break;
    case StoreShape::danglingFolderLink: break;
    }
}

inline const char* storeShapeName(StoreShape shape)
{
    switch (shape) {
    case StoreShape::danglingLink: return "danglingLink";
    case StoreShape::linkToFolder: return "linkToFolder";
    case StoreShape::folder: return "folder";
    case StoreShape::namedPipe: return "namedPipe";
    case StoreShape::linkLoop: return "linkLoop";
    case StoreShape::danglingFolderLink: return "danglingFolderLink";
    }
    return "?";
}

// Every name below `root` with its kind, a link's target and a file's size.
inline std::vector<std::string> treeListing(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> listing;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        std::string line = path.lexically_relative(root).string();
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_symlink(status))
            line += " -> " + fs::read_symlink(path).string();
        else if (fs::is_directory(status))
            line += "/";
        else if (fs::is_fifo(status))
            line += " (pipe)";
        else
            line += " " + std::to_string(fs::file_size(path)) + " bytes";
        listing.push_back(line);
    }
    std::sort(listing.begin(), listing.end());
    return listing;
}
