// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_store.h"

#include "platform/registry_database.h"
#include "platform/registry_path.h"
#include "platform/user_folders.h"

#include <cstdio>
#include <mutex>

namespace platform {

using registry_db::Database;
using registry_db::Statement;
using registry_db::Transaction;

std::filesystem::path defaultStoreFile()
{
    return configFolder() / "registry.sqlite3";
}

void reportBusyStore(StoreUse use)
{
    // One flag for each use, so that a message about reading does not silence the later one about
    // writing.
    static std::once_flag reading, writing;
    std::call_once(use == StoreUse::writing ? writing : reading, [use] {
        std::fprintf(stderr, "The settings store %s is busy: another program holds it. %s\n",
                     defaultStoreFile().c_str(),
                     use == StoreUse::writing ? "Settings were not written." : "Settings were not read; the defaults are used.");
    });
}

namespace {

using KeyId = std::int64_t;
using KeyNames = std::vector<std::string>;

// Refuses every root but HKEY_CURRENT_USER before the store is touched. An empty result means the
// root key itself.
KeyNames namesBelowRoot(HKEY root, std::string_view path)
{
    if (root != HKEY_CURRENT_USER) {
        char handle[16];
        std::snprintf(handle, sizeof handle, "0x%08X", static_cast<unsigned>(root));
        throw RegistryError(RegistryFailure::invalidRoot, std::string("invalid root key handle ") + handle);
    }
    return splitKeyPath(path);
}

[[noreturn]] void keyNotFound(std::string_view path)
{
    throw RegistryError(RegistryFailure::keyNotFound, "key not found: " + std::string(path));
}

// Goes down one level per name, starting at the root's row; with no names it returns the root's id
// without a query. The steps are separate queries, so callers hold a transaction to keep the tree
// from changing between them.
std::optional<KeyId> findKey(Database& db, const KeyNames& names)
{
    Statement find = db.prepare("SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    KeyId id = Database::currentUserKey;
    for (const std::string& name : names) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        find.reset();
        find.bind(1, id).bindText(2, foldName(name));
        if (!find.step())
            return std::nullopt;
        id = find.integerColumn(0);
    }
    return id;
}

KeyId existingKey(Database& db, const KeyNames& names, std::string_view path)
{
    const std::optional<KeyId> id = findKey(db, names);
    if (!id)
        keyNotFound(path);
    return *id;
}

KeyId findOrCreateKey(Database& db, const KeyNames& names)
{
    if (const std::optional<KeyId> existing = findKey(db, names))
        return *existing;
    // Reached only when a key has to be inserted, so the check of the whole file is spared when
    // the path exists.
    db.checkBeforeChanging();
    Statement find = db.prepare("SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    Statement create = db.prepare("INSERT INTO keys (parent, name, folded) VALUES (?1, ?2, ?3) RETURNING id");
    KeyId id = Database::currentUserKey;
    // Starts again from the root and keeps the keys that are there. With only A present, A\B\C
    // finds A, inserts B below it, then C below B.
    for (const std::string& name : names) {
        const std::string folded = foldName(name);
        find.reset();
        find.bind(1, id).bindText(2, folded);
        if (find.step()) {
            id = find.integerColumn(0);
            continue;
        }
        create.reset();
        create.bind(1, id).bindText(2, name).bindText(3, folded);
        // RETURNING hands over the new id as a row of the INSERT itself, so the id must be read
        // before run() steps the statement to its end.
        create.step();
        id = create.integerColumn(0);
        create.run();
    }
    return id;
}

}  // namespace

RegistryStore::RegistryStore() : RegistryStore(defaultStoreFile()) {}

// Opens nothing yet: the file is first looked at when an operation needs it.
RegistryStore::RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

RegistryStore::~RegistryStore() = default;

// Only an open connection is kept. While the file is missing, each call looks again, so a store
// made later by another process is found.
Database* RegistryStore::existingDatabase()
{
    if (!database_)
        database_ = Database::openExisting(file_);
    return database_.get();
}

Database& RegistryStore::createdDatabase()
{
    if (Database* db = existingDatabase())
        return *db;
    Database::createStore(file_);
    // createStore leaves alone whatever already has the name, perhaps a store another process made
    // in the meantime, so the result is opened and checked like any existing file.
    database_ = Database::openExisting(file_);
    if (!database_)
        throw RegistryError(RegistryFailure::storeFailure, "settings store " + file_.string() + ": it could not be made");
    return *database_;
}

void RegistryStore::createKey(HKEY root, std::string_view path)
{
    const KeyNames names = namesBelowRoot(root, path);
    // A key that exists needs no change, and a look needs no write lock:
    // the usual case costs nothing while another process writes.
    if (keyExists(root, path))
        return;
    Database& db = createdDatabase();
    Transaction transaction(db, Transaction::writing);
    // Looks the path up again under the write lock, since another process may have made the key
    // after keyExists looked.
    findOrCreateKey(db, names);
    transaction.commit();
}

bool RegistryStore::keyExists(HKEY root, std::string_view path)
{
    const KeyNames names = namesBelowRoot(root, path);
    Database* db = existingDatabase();
    // A missing store reads as an empty registry in which only the root key exists; looking does
    // not create the file.
    if (!db)
        return names.empty();
    Transaction transaction(*db, Transaction::reading);
    return findKey(*db, names).has_value();
}

std::optional<RegistryValue> RegistryStore::readValue(HKEY root, std::string_view path, std::string_view name)
{
    const KeyNames names = namesBelowRoot(root, path);
    Database* db = existingDatabase();
    if (!db) {
        if (!names.empty())
            keyNotFound(path);
        return std::nullopt;
    }
    // Finding the key and reading its value are separate queries; the transaction lets both see
    // the same state. It is never committed: its destructor ends it on every way out, exceptions
    // included.
    Transaction transaction(*db, Transaction::reading);
    const KeyId key = existingKey(*db, names, path);
    Statement read = db->prepare("SELECT type, data FROM key_values WHERE key = ?1 AND folded = ?2");
    read.bind(1, key).bindText(2, foldName(name));
    if (!read.step())
        return std::nullopt;
    return RegistryValue{static_cast<RegistryType>(read.integerColumn(0)), read.blobColumn(1)};
}

void RegistryStore::writeValue(HKEY root, std::string_view path, std::string_view name, const RegistryValue& value)
{
    const KeyNames names = namesBelowRoot(root, path);
    Database& db = createdDatabase();
    Transaction transaction(db, Transaction::writing);
    // The key must exist already; writing a value does not create it. In a store made just now,
    // only the root qualifies.
    const KeyId key = existingKey(db, names, path);
    db.checkBeforeChanging();
    // A value is identified by its folded name. Writing "SIZE" over "Size" replaces type and data
    // but keeps the spelling "Size".
    Statement write = db.prepare(
        "INSERT INTO key_values (key, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
    write.bind(1, key).bindText(2, name).bindText(3, foldName(name)).bind(4, value.type).bindBlob(5, value.data);
    write.run();
    transaction.commit();
}

std::vector<std::string> RegistryStore::subkeyNames(HKEY root, std::string_view path)
{
    const KeyNames names = namesBelowRoot(root, path);
    Database* db = existingDatabase();
    if (!db) {
        if (!names.empty())
            keyNotFound(path);
        return {};
    }
    Transaction transaction(*db, Transaction::reading);
    // New rows get ids above the existing ones, so the names come in the order of creation, not of
    // the alphabet.
    Statement list = db->prepare("SELECT name FROM keys WHERE parent = ?1 ORDER BY id");
    list.bind(1, existingKey(*db, names, path));
    std::vector<std::string> subkeys;
    while (list.step())
        subkeys.push_back(list.textColumn(0));
    return subkeys;
}

void RegistryStore::deleteKeyTree(HKEY root, std::string_view path)
{
    const KeyNames names = namesBelowRoot(root, path);
    // A path of nothing but separators also counts as the root, and it is refused whether or not a
    // store exists.
    if (names.empty())
        throw RegistryError(RegistryFailure::rootKey, "the root key cannot be deleted");
    Database* db = existingDatabase();
    if (!db)
        keyNotFound(path);
    // Takes the write lock before the lookup, so that the id found still names the same key when
    // the rows are deleted.
    Transaction transaction(*db, Transaction::writing);
    const KeyId key = existingKey(*db, names, path);
    db->checkBeforeChanging();
    // Collects the key and everything below it: for key 5 with child 8 and grandchild 9, the ids
    // 5, 8 and 9.
    constexpr std::string_view subtree =
        "WITH RECURSIVE subtree (id) AS ("
        " SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN subtree ON keys.parent = subtree.id) ";
    // Values go first, because each statement works out the subtree anew from the keys table. With
    // the keys gone, only the top id would be found, and the values of the keys below it would
    // stay behind.
    db->prepare(std::string(subtree) + "DELETE FROM key_values WHERE key IN subtree").bind(1, key).run();
    db->prepare(std::string(subtree) + "DELETE FROM keys WHERE id IN subtree").bind(1, key).run();
    transaction.commit();
}

}  // namespace platform
