// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_database.h"

#include "platform/registry_lock_wait.h"
#include "platform/user_folders.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry_db {
namespace {

constexpr std::int64_t kApplicationId = 0x4B756D6F;  // "Kumo"

// The tables and the root row are made in one transaction. UNIQUE (parent, folded) keeps
// "Software" and "SOFTWARE" from becoming two keys under one parent, as both fold to "software".
// The view's LEFT JOIN lists keys without values too.
constexpr std::string_view kSchema = R"sql(
PRAGMA application_id = 1265986927;  -- 0x4B756D6F, "Kumo"
PRAGMA user_version = 1;
BEGIN;
-- One row per key. The root key HKEY_CURRENT_USER is row 1 with parent 0.
-- `name` keeps the spelling of the first writer; `folded` is the name with
-- its ASCII letters in lower case and is what lookups compare.
CREATE TABLE keys (
    id     INTEGER PRIMARY KEY,
    parent INTEGER NOT NULL,
    name   TEXT NOT NULL,
    folded TEXT NOT NULL,
    UNIQUE (parent, folded)
);
-- One row per value: registry type (1 REG_SZ, 2 REG_EXPAND_SZ, 3 REG_BINARY,
-- 4 REG_DWORD) and the data bytes exactly as the registry holds them.
CREATE TABLE key_values (
    key    INTEGER NOT NULL,
    name   TEXT NOT NULL,
    folded TEXT NOT NULL,
    type   INTEGER NOT NULL,
    data   BLOB NOT NULL,
    PRIMARY KEY (key, folded)
) WITHOUT ROWID;
-- Every key with its full path and values, for people looking into the file.
CREATE VIEW listing AS
WITH RECURSIVE paths(id, path) AS (
    SELECT id, name FROM keys WHERE parent = 0
    UNION ALL
    SELECT keys.id, paths.path || '\' || keys.name FROM keys JOIN paths ON keys.parent = paths.id
)
SELECT paths.path AS key, key_values.name AS value, key_values.type AS type,
       CASE WHEN key_values.type IN (1, 2) THEN CAST(key_values.data AS TEXT)
            ELSE hex(key_values.data) END AS data
FROM paths LEFT JOIN key_values ON key_values.key = paths.id
ORDER BY paths.path, key_values.folded;
INSERT INTO keys VALUES (1, 0, 'HKEY_CURRENT_USER', 'hkey_current_user');
COMMIT;
)sql";

RegistryFailure failureOf(int code)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, is 0x205
    // and gives 5, SQLITE_BUSY.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return RegistryFailure::storeBusy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return RegistryFailure::storeDamaged;
    default:
        return RegistryFailure::storeFailure;
    }
}

[[noreturn]] void fail(sqlite3* db, int code)
{
    throw RegistryError(failureOf(code), std::string("settings store: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

// Says once per process, on standard error, why the settings are not kept.
void noteUnusableStore(const std::string& line)
{
    static std::once_flag once;
    std::call_once(once, [&] { std::fprintf(stderr, "%s\n", line.c_str()); });
}

// Whether the statement being stepped on this thread had to wait for a lock.
thread_local bool waitedForLock = false;

[[noreturn]] void damaged(const std::filesystem::path& file, const std::string& reason)
{
    noteUnusableStore("The settings store " + file.string() + " cannot be used (" + reason +
                      "). It is left as it is; settings are neither read nor written until it is moved away.");
    throw RegistryError(RegistryFailure::storeDamaged, "settings store " + file.string() + ": " + reason);
}

[[noreturn]] void failed(const std::filesystem::path& file, const std::string& reason, int systemError = 0)
{
    throw RegistryError(RegistryFailure::storeFailure, "settings store " + file.string() + ": " + reason, systemError);
}

[[noreturn]] void failed(const std::filesystem::path& file, int systemError)
{
    failed(file, std::strerror(systemError), systemError);
}

enum class FileCheck { missing, looksLikeStore };

// Nothing was found at the end of the name. A symbolic link there that leads
// nowhere is not a missing store: the store is never made through it, and it
// is left alone like a damaged file.
FileCheck checkMissing(const std::filesystem::path& file)
{
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return FileCheck::missing;
    std::error_code unreadable;
    const std::filesystem::path target = std::filesystem::read_symlink(file, unreadable);
    damaged(file, "a symbolic link to " + target.string() + ", which does not exist");
}

// What stands in the place of the store's folder when it could not be made;
// empty when nothing does, and the system's error says why.
std::string folderInTheWay(const std::filesystem::path& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode) && ::stat(folder.c_str(), &st) != 0)
        return "a symbolic link to nothing is in its place";
    if (!S_ISDIR(st.st_mode))
        return "something that is not a folder is in its place";
    return {};
}

// The name must lead to a regular file: a folder, a named pipe or a device
// is not a store (and a pipe would keep a reader waiting forever, which is
// why it is opened without waiting).
void checkRegularFile(const std::filesystem::path& file, int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        failed(file, error);
    }
    if (S_ISREG(st.st_mode))
        return;
    ::close(fd);
    damaged(file, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
}

// Looks at the database header ourselves before SQLite opens the file: a file
// that is not an SQLite database in rollback-journal format is never handed to
// SQLite for writing. A symbolic link to a store is followed.
FileCheck checkHeader(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return checkMissing(file);
        if (errno == ELOOP)
            damaged(file, "symbolic links that lead round in a circle");
        failed(file, errno);
    }
    checkRegularFile(file, fd);
    std::array<unsigned char, 100> header{};
    const ssize_t got = ::read(fd, header.data(), header.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(header.size()))
        damaged(file, "too short for a database");
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        damaged(file, "not an SQLite database");
    if (header[18] != 1 || header[19] != 1)
        damaged(file, "not in rollback-journal format");
    return FileCheck::looksLikeStore;
}

std::int64_t pragmaNumber(sqlite3* db, const char* sql)
{
    Statement statement(db, sql);
    return statement.step() ? statement.integerColumn(0) : -1;
}

std::string pragmaText(sqlite3* db, const char* sql)
{
    Statement statement(db, sql);
    return statement.step() ? statement.textColumn(0) : std::string();
}

// Reading the application id is cheap and is done on every opening; the
// quick check reads every page and is done before the first change only.
void checkContents(sqlite3* db, const std::filesystem::path& file, bool wholeFile)
{
    // The reason is collected and damaged() called after the try block, as its own storeDamaged
    // error would otherwise be caught below and wrapped a second time.
    std::string problem;
    try {
        if (pragmaNumber(db, "PRAGMA application_id") != kApplicationId)
            problem = "not a settings store";
        else if (wholeFile && pragmaText(db, "PRAGMA quick_check") != "ok")
            problem = "the database is damaged";
    } catch (const RegistryError& error) {
        // A busy store, for one, is no proof of damage, so such errors go on to the caller
        // unchanged.
        if (error.failure() != RegistryFailure::storeDamaged)
            throw;
        problem = error.what();
    }
    if (!problem.empty())
        damaged(file, problem);
}

sqlite3* openConnection(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a file that has gone since the header check is an error, not a
    // new empty database.
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite may hand out a handle even when opening fails, and it must still be closed; the
        // message is therefore made from the code alone.
        sqlite3_close(db);
        throw RegistryError(failureOf(code), "settings store " + file.string() + ": " + sqlite3_errstr(code));
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

void writeSchema(const std::filesystem::path& file)
{
    sqlite3* db = openConnection(file);
    const int code = sqlite3_exec(db, std::string(kSchema).c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw RegistryError(RegistryFailure::storeFailure, "settings store: " + message);
    }
    sqlite3_close(db);
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db)
{
    // Only the first statement of `sql` is compiled. SQLite leaves stmt_ null on an error, so
    // nothing has to be finalized when fail() throws.
    const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (code != SQLITE_OK)
        fail(db_, code);
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::int64_t number)
{
    if (const int code = sqlite3_bind_int64(stmt_, index, number); code != SQLITE_OK)
        fail(db_, code);
    return *this;
}

Statement& Statement::bindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
    const int code = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        fail(db_, code);
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes)
{
    // A zero-length blob still needs a non-null pointer, or SQLite binds NULL.
    const char* data = bytes.empty() ? "" : bytes.data();
    if (const int code = sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT); code != SQLITE_OK)
        fail(db_, code);
    return *this;
}

bool Statement::step()
{
    // Cleared first, so that the flag tells of this step alone; sqlite3_step may set it through
    // lockHeld().
    waitedForLock = false;
    const int code = sqlite3_step(stmt_);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        fail(db_, code);
    if (waitedForLock)
        LockWait::process().storeReached();
    return code == SQLITE_ROW;
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // The result repeats the error of the last step, which step() has already thrown. Bindings
    // survive a reset, so they are cleared separately and read as NULL until bound again.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integerColumn(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::textColumn(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string Statement::blobColumn(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Database::Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file))
{
    // SQLite keeps this pointer, so the object must stay at its address while the connection is
    // open.
    sqlite3_busy_handler(db_, &Database::lockHeld, this);
}

int Database::lockHeld(void* database, int)
{
    waitedForLock = true;
    // 1 makes SQLite try the lock again; 0 gives up, and the statement fails with SQLITE_BUSY,
    // reported as storeBusy.
    return LockWait::process().waitAgain(static_cast<const Database*>(database)->changeCounter()) ? 1 : 0;
}

// Read through SQLite's own file handle, without a lock: a torn read only
// looks like progress. (Opening the file again would not do: closing that
// descriptor would drop the locks that SQLite holds on the file.)
std::uint32_t Database::changeCounter() const
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return 0;
    unsigned char bytes[4] = {};
    // The counter is four big-endian bytes at offset 24 of the database header: 00 00 01 02 gives
    // 258.
    if (file->pMethods->xRead(file, bytes, sizeof bytes, 24) != SQLITE_OK)
        return 0;
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

Database::~Database()
{
    // sqlite3_close refuses while prepared statements remain, so every Statement must be gone
    // before its Database.
    sqlite3_close(db_);
}

std::unique_ptr<Database> Database::openExisting(const std::filesystem::path& file)
{
    if (checkHeader(file) == FileCheck::missing)
        return nullptr;
    // Owned before the contents are checked, so that a throw from checkContents() closes the
    // connection.
    std::unique_ptr<Database> database(new Database(openConnection(file), file));
    checkContents(database->db_, file, false);
    return database;
}

void Database::createStore(const std::filesystem::path& file)
{
    // Whatever the name holds, a symbolic link that leads nowhere included,
    // stays as it is; openExisting judges it.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0)
        return;
    // The folder is made where it is missing; one that is there already (a
    // link to a folder included) is the user's choice and is used as it is.
    const std::filesystem::path folder = file.parent_path();
    const FolderCheck made = makePrivateFolder(folder);
    struct stat folderStat {};
    if (made.state == FolderState::missing || ::stat(folder.c_str(), &folderStat) != 0 ||
        !S_ISDIR(folderStat.st_mode)) {
        const int error = made.state == FolderState::missing ? made.error : errno;
        const std::string inTheWay = folderInTheWay(folder);
        const std::string problem = inTheWay.empty() ? std::strerror(error) : inTheWay;
        const std::string reason = "the folder " + folder.string() + " cannot be made (" + problem + ")";
        noteUnusableStore("The settings store " + file.string() + " cannot be made: " + reason +
                          ". Settings are not written.");
        failed(file, reason, inTheWay.empty() ? error : 0);
    }

    std::string temporary = file.string() + ".new-XXXXXX";
    const int fd = ::mkstemp(temporary.data());  // mode 0600
    if (fd < 0)
        failed(file, errno);
    ::close(fd);
    try {
        writeSchema(temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // link() never replaces: when another process was quicker, its store stays.
    const bool linked = ::link(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!linked)
        failed(file, linkError);
}

void Database::checkBeforeChanging()
{
    if (checkedWholeFile_)
        return;
    checkContents(db_, file_, true);
    // Set after a pass only: a check that throws is repeated before the next change.
    checkedWholeFile_ = true;
}

void Database::execute(std::string_view sql)
{
    prepare(sql).run();
}

Transaction::Transaction(Database& db, Kind kind) : db_(db)
{
    // BEGIN IMMEDIATE takes the write lock now, so waiting for it happens here and not halfway
    // through, where a read lock would have to be raised. Plain BEGIN takes no lock until a
    // statement first reads.
    db_.execute(kind == writing ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        db_.execute("ROLLBACK");
    } catch (const RegistryError&) {
        // A failed statement may have ended the transaction already.
    }
}

void Transaction::commit()
{
    db_.execute("COMMIT");
    // Reached after a successful COMMIT only; after a failed one the destructor still rolls back.
    open_ = false;
}

}  // namespace platform::registry_db
