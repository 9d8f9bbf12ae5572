// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Ways to damage a store file, and a snapshot to show that a damaged file
// was left exactly as it was.

#include "platform/registry_store.h"
#include "platform/registry_value.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

// Builds store files that are broken in a chosen way and records a folder's state for comparison.
// damageStore either writes bytes directly or has writeRealStore fill a genuine store and then
// cuts it short. A FolderSnapshot taken after the damage and another taken after the code under
// test has run compare equal only if content, modification time and file names all stayed the
// same.
inline std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFileBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // An ofstream creates the file but not its parent folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store of several pages: Software\Kumoden\Sorafumi\Filter with many values.
inline void writeRealStore(const std::filesystem::path& file)
{
    platform::RegistryStore store(file);
    const std::string key = "Software\\Kumoden\\Sorafumi\\Filter";
    store.createKey(platform::HKEY_CURRENT_USER, key);
    // Each text is 25 + 80 = 105 characters, so the 200 values hold about 21000 bytes and halving
    // the file cuts into real content.
    for (int i = 1; i <= 200; ++i)
        store.writeValue(platform::HKEY_CURRENT_USER, key, std::to_string(i),
                         platform::textValue("Mail files (*.eml)|*.eml;" + std::string(80, 'a' + i % 26)));
}

enum class Damage { randomBytes, truncatedToHalf, truncatedInHeader, zeroLength, foreignDatabase };

inline void damageStore(const std::filesystem::path& file, Damage damage)
{
    switch (damage) {
    case Damage::randomBytes: {
        // The fixed seed gives the same 16384 bytes on each run, so a failure can be repeated.
        std::mt19937 random(7);
        std::string bytes(16384, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xFF);
        writeFileBytes(file, bytes);
        break;
    }
    case Damage::truncatedToHalf:
        writeRealStore(file);
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        break;
    case Damage::truncatedInHeader:
        writeRealStore(file);
        // SQLite's header is 100 bytes long, so 60 bytes keep its opening signature but lose the
        // rest.
        std::filesystem::resize_file(file, 60);
        break;
    case Damage::zeroLength:
        // SQLite itself takes an empty file for a valid database without tables.
        writeFileBytes(file, "");
        break;
    case Damage::foreignDatabase: {
        std::filesystem::create_directories(file.parent_path());
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        break;
    }
    }
}

inline const char* damageName(Damage damage)
{
    switch (damage) {
    case Damage::randomBytes: return "randomBytes";
    case Damage::truncatedToHalf: return "truncatedToHalf";
    case Damage::truncatedInHeader: return "truncatedInHeader";
    case Damage::zeroLength: return "zeroLength";
    case Damage::foreignDatabase: return "foreignDatabase";
    }
    return "?";
}

// The store file's bytes, its modification time and the other files of its folder.
struct FolderSnapshot {
    // Also empty when the file can't be opened; names tells a missing file from an empty one.
    std::string bytes;
    std::int64_t modifiedNanoseconds = 0;
    std::vector<std::string> names;

    static FolderSnapshot of(const std::filesystem::path& file)
    {
        FolderSnapshot snapshot;
        snapshot.bytes = fileBytes(file);
        struct stat st {};
        ::stat(file.c_str(), &st);
        // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
        snapshot.modifiedNanoseconds = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            snapshot.names.push_back(entry.path().filename().string());
        // Directory iteration has no specified order, so unsorted lists could differ for an
        // unchanged folder.
        std::sort(snapshot.names.begin(), snapshot.names.end());
        return snapshot;
    }

    friend bool operator==(const FolderSnapshot&, const FolderSnapshot&) = default;
};
