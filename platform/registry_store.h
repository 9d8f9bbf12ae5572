// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The per-user registry store: hierarchical keys under HKEY_CURRENT_USER,
// each with named values, kept in one SQLite file
// (${XDG_CONFIG_HOME:-~/.config}/Kumoden/registry.sqlite3).
//
// Every call is one transaction and raises RegistryError when it fails; a
// failed call changes nothing. (createKey looks first, in a reading
// transaction, and takes the write lock only for a key that is missing.)
// While another process holds the store, calls wait as
// registry_lock_wait.h says and then fail with RegistryFailure::storeBusy. Key and value names compare without regard to
// case and keep the spelling of their first writer. Paths follow
// registry_path.h: "\" separates names, empty names are skipped, and a
// leading "\" changes nothing (every path starts at the root key).
//
// The file is created by the first call that writes; until then the store
// reads as an empty root key. A damaged file is left untouched: every call
// then fails with RegistryFailure::storeDamaged. So is anything else in the
// file's place that is not a store: a folder, a named pipe, a symbolic link
// that leads nowhere (the store is never made through it). A symbolic link
// to a store file, or a store folder that is a link to a folder, works as
// the file or folder itself.
//
// An instance opens the file on its first call and closes it when destroyed;
// it is meant to live for one short series of calls, like a registry
// accessor, not for the life of a window.

#include "platform/registry_types.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace registry_db {
class Database;
}

// ${XDG_CONFIG_HOME:-~/.config}/Kumoden/registry.sqlite3, as the environment says now.
std::filesystem::path defaultStoreFile();

// For callers that go on without the store when it is busy: says so on
// standard error, one line for the first read and one for the first write
// of the process that found it busy. The defaults stand in for what was not
// read; what was not written is lost.
enum class StoreUse { reading, writing };
void reportBusyStore(StoreUse use);

class RegistryStore {
public:
    RegistryStore();
    explicit RegistryStore(std::filesystem::path file);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Create-or-open: every missing key along the path is created.
    void createKey(HKEY root, std::string_view path);
    // Open without creating: whether the key exists.
    bool keyExists(HKEY root, std::string_view path);

    // The value, or nothing when the value does not exist. The key must exist.
    std::optional<RegistryValue> readValue(HKEY root, std::string_view path, std::string_view name);
    // Sets the value (an empty name is the key's default value). The key must exist.
    void writeValue(HKEY root, std::string_view path, std::string_view name, const RegistryValue& value);

    // The names of the key's immediate subkeys, in the order of their creation.
    std::vector<std::string> subkeyNames(HKEY root, std::string_view path);

    // Deletes the key with all its subkeys and values. The root key cannot be deleted.
    void deleteKeyTree(HKEY root, std::string_view path);

private:
    // The open database; nothing while the file does not exist.
    registry_db::Database* existingDatabase();
    // The open database, the file created first if it does not exist. Never
    // nothing: a store that cannot be made or opened raises RegistryError.
    registry_db::Database& createdDatabase();

    std::filesystem::path file_;
    std::unique_ptr<registry_db::Database> database_;
};

}  // namespace platform
