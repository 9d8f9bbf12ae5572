// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The SQLite file behind the registry store: how it is created, opened and
// checked, and a thin layer over the statements the store runs.
//
// The file is created whole: the schema is written into a private temporary
// file (mode 0600) that is then linked into place, so no process ever sees
// a half-made store; it is made only where the name holds nothing at all,
// never through a symbolic link. An existing file (a symbolic link to one
// included) is read only when it is a regular file and the SQLite header,
// the rollback-journal format and our application id agree; SQLite itself
// refuses pages that do not make sense (a truncated file among them). Before
// the first change through a connection, SQLite's quick check must pass as
// well. Anything else counts as damaged: it is never written, repaired or
// replaced, and SQLite is not let near it in a way that could create a
// journal beside it.
//
// The store uses the rollback journal, so that it stays one file between
// operations and a process killed in the middle of a write leaves a journal
// that the next opener rolls back. Two processes wait for each other's locks
// as registry_lock_wait.h says; an operation that gives up fails with
// storeBusy.

#include "platform/registry_types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::registry_db {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t number);
    Statement& bindText(int index, std::string_view text);
    Statement& bindBlob(int index, std::string_view bytes);

    // True while a row is available; false when the statement is done.
    bool step();
    // Runs the statement to its end.
    void run();
    // Makes the statement ready for new bindings.
    void reset();

    std::int64_t integerColumn(int column) const;
    std::string textColumn(int column) const;
    std::string blobColumn(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The store at `file`, or nothing when the name holds nothing. Throws
    // RegistryError (storeDamaged) for a file that is not a store in good
    // order, and for a folder, pipe or device, or a symbolic link that leads
    // nowhere, in its place.
    static std::unique_ptr<Database> openExisting(const std::filesystem::path& file);

    // Creates the store file (and its folder) unless the name holds
    // something already, whatever it is.
    static void createStore(const std::filesystem::path& file);

    // Runs SQLite's quick check of the whole file, once per connection; a
    // writer calls it inside its transaction before it changes anything.
    void checkBeforeChanging();

    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    void execute(std::string_view sql);

    // The id of the root key HKEY_CURRENT_USER.
    static constexpr std::int64_t currentUserKey = 1;

private:
    Database(sqlite3* db, std::filesystem::path file);
    // SQLite's busy handler.
    static int lockHeld(void* database, int attempts);
    // The file change counter of the database header.
    std::uint32_t changeCounter() const;

    sqlite3* db_;
    std::filesystem::path file_;
    bool checkedWholeFile_ = false;
};

// One transaction; rolled back unless committed. A writing transaction takes
// the write lock at once, so that two writers queue instead of deadlocking.
class Transaction {
public:
    enum Kind { reading, writing };
    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace platform::registry_db
