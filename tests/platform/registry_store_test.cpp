// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace platform;

namespace {

// Exercises the store through its public calls, in a configuration folder of its own for each
// test. Where the exact bytes matter, storedRow reads the database file directly, so a mistake
// made alike in writing and reading cannot hide. failureOf turns an expected RegistryError into a
// value to compare. The parameterised fixtures derive from this one and add a table of key
// spellings, value layouts or root handles.
class RegistryStoreTest : public ::testing::Test {
protected:
    // The type and bytes of a value as they sit in the file, read with SQLite itself.
    RegistryValue storedRow(std::string_view valueName)
    {
        // Opened read-only, so looking at the file cannot create or change it.
        sqlite3* db = nullptr;
        sqlite3_open_v2(home.storeFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // The query filters by value name and not by key, so a test that uses it should store that
        // name under a single key.
        sqlite3_prepare_v2(db, "SELECT type, data FROM key_values WHERE name = ?1", -1, &stmt, nullptr);
        // The length is passed because a string_view need not end in a NUL, and SQLITE_TRANSIENT
        // makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(stmt, 1, valueName.data(), static_cast<int>(valueName.size()), SQLITE_TRANSIENT);
        RegistryValue row;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            row.type = static_cast<RegistryType>(sqlite3_column_int(stmt, 0));
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
            // SQLite returns a null pointer for an empty blob, so an empty string stands in for
            // it. Taking the byte count from SQLite keeps NULs inside the data.
            row.data.assign(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
        }
        // The blob pointer dies with the statement, so the bytes are copied before this. The
        // statement must be finalized before the connection can close.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return row;
    }

    RegistryFailure failureOf(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const RegistryError& error) {
            return error.failure();
        }
        // FAIL() returns from the function without a value and cannot be used here. ADD_FAILURE
        // marks the test as failed and goes on, so the value returned below cannot make a missing
        // exception pass, even where storeFailure is expected.
        ADD_FAILURE() << "no RegistryError";
        return RegistryFailure::storeFailure;
    }

    // Declared before store because members are built in this order: the store's default path has
    // to be found inside the temporary home. Destruction runs the other way, so the store goes
    // first.
    TemporaryConfigHome home;
    RegistryStore store;
};

TEST_F(RegistryStoreTest, LivesInTheConfigFolderAndIsCreatedPrivateByTheFirstWrite)
{
    EXPECT_EQ(store.file(), home.folder() / "Kumoden" / "registry.sqlite3");

    // The root key exists even while there is no file. A lone separator names it too, and a value
    // missing from it reads as nullopt rather than as a failure.
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, ""));
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software"));
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "\\", "x"), std::nullopt);
    EXPECT_TRUE(store.subkeyNames(HKEY_CURRENT_USER, "").empty());
    EXPECT_FALSE(std::filesystem::exists(store.file())) << "reading must not create the store";

    store.createKey(HKEY_CURRENT_USER, "Software");
    struct stat st {};
    ASSERT_EQ(::stat(store.file().c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(home.storeFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The braces make a default directory_iterator, which is the end iterator, so the distance is
    // the number of entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.storeFolder()), {}), 1)
        << "no temporary or journal file stays behind";
}

// `same` tells whether `opened` must reach the key that was made as `created`.
struct SameKeyCase {
    const char* name;
    const char* created;
    const char* opened;
    bool same;
};

class KeyNameTest : public RegistryStoreTest, public ::testing::WithParamInterface<SameKeyCase> {};

TEST_P(KeyNameTest, NamesCompareWithoutRegardToAsciiCaseOnly)
{
    const SameKeyCase& c = GetParam();
    store.createKey(HKEY_CURRENT_USER, c.created);
    EXPECT_EQ(store.keyExists(HKEY_CURRENT_USER, c.opened), c.same);
}

// The bytes 0x41 and 0x61 are "A" and "a", so folding case byte by byte would wrongly join 83 41
// and 83 61. After the pair, "Ab" and "aB" are ordinary letters again and do match. Those literals
// are split because a hex escape takes in all the hex digits that follow, and "A" and "b" are hex
// digits.
INSTANTIATE_TEST_SUITE_P(
    Spellings, KeyNameTest,
    ::testing::Values(SameKeyCase{"otherCase", "Software\\Kumoden", "SOFTWARE\\kumoden", true},
                      SameKeyCase{"subkey", "Software\\Kumoden", "Software\\Kumoden\\Sorafumi", false},
                      SameKeyCase{"extraSeparators", "\\Software\\Kumoden", "Software\\\\Kumoden\\", true},
                      SameKeyCase{"leadingAndTrailingSeparators", "Software\\Kumoden\\", "\\\\Software\\Kumoden", true},
                      // the second byte of a double-byte character is not a letter
                      SameKeyCase{"secondByteOfADoubleByteCharacter", "\x83\x41", "\x83\x61", false},
                      SameKeyCase{"lettersAfterADoubleByteCharacter", "\x83\x41" "Ab", "\x83\x41" "aB", true},
                      SameKeyCase{"lettersBeyondAscii", "\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", false}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(RegistryStoreTest, KeysKeepTheSpellingOfTheirFirstWriterAndEnumerateInCreationOrder)
{
    store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Option");
    // The three parents already exist under another spelling, so they are reused and Filter alone
    // is added.
    store.createKey(HKEY_CURRENT_USER, "SOFTWARE\\KUMODEN\\SORAFUMI\\Filter");
    // Creates position and deeper in one call. The listing below shows direct subkeys, so deeper
    // does not appear in it.
    store.createKey(HKEY_CURRENT_USER, "software\\kumoden\\sorafumi\\position\\deeper");
    EXPECT_EQ(store.subkeyNames(HKEY_CURRENT_USER, "\\"), std::vector<std::string>{"Software"});
    EXPECT_EQ(store.subkeyNames(HKEY_CURRENT_USER, "software\\KUMODEN\\Sorafumi"),
              (std::vector<std::string>{"Option", "Filter", "position"}));
}

TEST_F(RegistryStoreTest, ValueNamesCompareWithoutRegardToCase)
{
    store.createKey(HKEY_CURRENT_USER, "Option");
    store.writeValue(HKEY_CURRENT_USER, "Option", "Open Dir", textValue("/home"));
    store.writeValue(HKEY_CURRENT_USER, "OPTION", "OPEN DIR", textValue("/tmp"));
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "option", "open dir"), textValue("/tmp"));
    EXPECT_EQ(storedRow("Open Dir"), textValue("/tmp")) << "the first spelling stays";
}

// The expected type and bytes are written out by hand beside the value, so the helpers that build
// values are checked as well as the store.
struct LayoutCase {
    const char* name;
    RegistryValue value;
    RegistryType storedType;
    std::string storedBytes;
};

class ValueLayoutTest : public RegistryStoreTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ValueLayoutTest, ValuesKeepTheirTypeAndExactBytes)
{
    const LayoutCase& c = GetParam();
    store.createKey(HKEY_CURRENT_USER, "Key");
    store.writeValue(HKEY_CURRENT_USER, "Key", "v", c.value);
    // The file is checked first and readValue after it, so an error in writing can be told from
    // one in reading.
    EXPECT_EQ(storedRow("v"), (RegistryValue{c.storedType, c.storedBytes}));
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Key", "v"), (RegistryValue{c.storedType, c.storedBytes}));
}

// A dword is stored with its lowest byte first: 0x12345678 becomes 78 56 34 12, and -2, which is
// 0xFFFFFFFE, becomes FE FF FF FF. Text is stored without a closing NUL. The binary case gives its
// length explicitly, since a string built from the bare literal would stop at the leading zero
// byte.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueLayoutTest,
    ::testing::Values(LayoutCase{"text", textValue("C:\\x"), REG_SZ, "C:\\x"},
                      LayoutCase{"emptyText", textValue(""), REG_SZ, ""},
                      LayoutCase{"shiftJisText", textValue("\x83\x41\x83\x61"), REG_SZ, "\x83\x41\x83\x61"},
                      LayoutCase{"expandText", RegistryValue{REG_EXPAND_SZ, "%HOME%"}, REG_EXPAND_SZ, "%HOME%"},
                      LayoutCase{"dword", dwordValue(0x12345678), REG_DWORD, "\x78\x56\x34\x12"},
                      LayoutCase{"negativeDword", dwordValue(-2), REG_DWORD, "\xfe\xff\xff\xff"},
                      LayoutCase{"binaryWithNul", binaryValue(std::string("\x00\x01\x02", 3)), REG_BINARY,
                                 std::string("\x00\x01\x02", 3)},
                      LayoutCase{"emptyBinary", binaryValue(""), REG_BINARY, ""}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(RegistryStoreTest, TextValueEndsAtItsFirstNulOnReading)
{
    // The explicit length of 5 keeps the NUL and the "cd" after it in the data, so it is textOf
    // that has to cut the text.
    const RegistryValue stored{REG_SZ, std::string("ab\0cd", 5)};
    EXPECT_EQ(textOf(stored), "ab");
    EXPECT_EQ(textOf(dwordValue(1)), std::nullopt);
    // A string built from this literal ends at its zero byte and holds one byte, fewer than the
    // four a dword needs.
    EXPECT_EQ(dwordOf(RegistryValue{REG_DWORD, "\x01\x00"}), std::nullopt);
}

TEST_F(RegistryStoreTest, WritingAgainReplacesTypeAndData)
{
    store.createKey(HKEY_CURRENT_USER, "Key");
    store.writeValue(HKEY_CURRENT_USER, "Key", "", textValue("default value"));
    // The empty name is a value name like the others, so the second write finds the first value
    // and changes it from text to dword.
    store.writeValue(HKEY_CURRENT_USER, "Key", "", dwordValue(7));
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Key", ""), dwordValue(7));
}

TEST_F(RegistryStoreTest, OperationsOnAMissingKeyFailAndCreateNothing)
{
    // Makes the store and the parent key, so the failures below come from the missing subkey and
    // not from a missing file.
    store.createKey(HKEY_CURRENT_USER, "Software");
    const char* missing = "Software\\Kumoden";
    EXPECT_EQ(failureOf([&] { store.readValue(HKEY_CURRENT_USER, missing, "v"); }), RegistryFailure::keyNotFound);
    EXPECT_EQ(failureOf([&] { store.writeValue(HKEY_CURRENT_USER, missing, "v", dwordValue(1)); }),
              RegistryFailure::keyNotFound);
    EXPECT_EQ(failureOf([&] { store.subkeyNames(HKEY_CURRENT_USER, missing); }), RegistryFailure::keyNotFound);
    EXPECT_EQ(failureOf([&] { store.deleteKeyTree(HKEY_CURRENT_USER, missing); }), RegistryFailure::keyNotFound);
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, missing));
}

class RootHandleTest : public RegistryStoreTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RootHandleTest, OnlyTheCurrentUserRootOpens)
{
    const auto root = static_cast<HKEY>(GetParam());
    // All six operations are tried, so a new one that takes a root handle belongs here too.
    const std::vector<std::function<void()>> operations = {
        [&] { store.createKey(root, "Software"); },
        [&] { store.keyExists(root, "Software"); },
        [&] { store.readValue(root, "", "v"); },
        [&] { store.writeValue(root, "", "v", dwordValue(1)); },
        [&] { store.subkeyNames(root, ""); },
        [&] { store.deleteKeyTree(root, "Software"); },
    };
    for (const auto& operation : operations)
        EXPECT_EQ(failureOf(operation), RegistryFailure::invalidRoot);
    // createKey and writeValue were among the operations, so a bad root must be refused before the
    // file is made.
    EXPECT_FALSE(std::filesystem::exists(store.file()));
}

// HKEY_CURRENT_USER, 0x80000001, is left out because it is the root that opens. Its neighbours on
// both sides are in the list.
INSTANTIATE_TEST_SUITE_P(Handles, RootHandleTest,
                         ::testing::Values(0u, 1u, 0x80000000u /* HKEY_CLASSES_ROOT */,
                                           0x80000002u /* HKEY_LOCAL_MACHINE */, 0x80000003u /* HKEY_USERS */,
                                           0xFFFFFFFFu),
                         [](const auto& generated) {
                             char name[16];
                             // The text takes ten characters and a NUL, which fits the buffer.
                             // Test names may hold just letters, digits and underscores, and this
                             // form does.
                             std::snprintf(name, sizeof name, "0x%08X", generated.param);
                             return std::string(name);
                         });

TEST_F(RegistryStoreTest, DeletingAKeyTakesItsWholeSubtreeAndNothingElse)
{
    store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Option\\Deeper");
    store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Filter");
    // Sorafumix begins with the deleted key's whole name, so a deletion that compared plain
    // prefixes would take it too.
    store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumix");
    store.writeValue(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Filter", "1", textValue("a"));
    store.writeValue(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Option\\Deeper", "x", dwordValue(1));
    store.writeValue(HKEY_CURRENT_USER, "Software\\Kumoden", "Position", textValue("1,2,3,4,5,6,7,8"));

    // Spelled in another case and with a closing separator, so deletion must resolve names as the
    // other operations do.
    store.deleteKeyTree(HKEY_CURRENT_USER, "software\\KUMODEN\\sorafumi\\");

    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi"));
    EXPECT_EQ(store.subkeyNames(HKEY_CURRENT_USER, "Software\\Kumoden"), std::vector<std::string>{"Sorafumix"});
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Software\\Kumoden", "Position"), textValue("1,2,3,4,5,6,7,8"));

    // A key of the same name made afresh has none of the old values.
    store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Filter");
    // The result is nullopt and not keyNotFound, because the key exists again and just its value
    // is gone.
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Filter", "1"), std::nullopt);
}

TEST_F(RegistryStoreTest, TheRootKeyCannotBeDeleted)
{
    store.createKey(HKEY_CURRENT_USER, "Software");
    // The literal is two separators with no name between them, which is another way to spell the
    // root.
    EXPECT_EQ(failureOf([&] { store.deleteKeyTree(HKEY_CURRENT_USER, "\\\\"); }), RegistryFailure::rootKey);
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software"));
}

TEST_F(RegistryStoreTest, AnotherInstanceSeesWhatOneWrote)
{
    store.createKey(HKEY_CURRENT_USER, "Key");
    store.writeValue(HKEY_CURRENT_USER, "Key", "v", dwordValue(5));
    RegistryStore other;
    EXPECT_EQ(other.readValue(HKEY_CURRENT_USER, "Key", "v"), dwordValue(5));
    other.writeValue(HKEY_CURRENT_USER, "Key", "v", dwordValue(6));
    // The first store has to notice a write made through another one, so it may not answer from a
    // value it kept earlier.
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Key", "v"), dwordValue(6));
}

}  // namespace
