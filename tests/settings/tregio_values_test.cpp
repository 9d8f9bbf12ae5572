// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "settings_fixture.h"
#include "support/store_damage.h"

#include <bit>
#include <cstdio>
#include <functional>

using namespace platform;

namespace {

// Checks the typed reads and writes of TRegIO against the raw values in the store. The write table
// calls an operation and compares the type and bytes that landed; the read table plants a raw
// value, or none, and compares what the operation returns. Further tests cover which key is used,
// when a missing key is created, listing, deletion and a damaged store. Unless a test changes the
// key properties, regio works on kOptionKey, while putValue and storedValue are given the key path
// outright.
std::string doubleBytes(double value)
{
    return littleEndianBytes(std::bit_cast<std::uint64_t>(value), 8);
}

TEST_F(SettingsTest, PropertiesStartAsTheComponentDefines)
{
    TComponent owner;
    auto* fresh = new TRegIO(&owner);
    EXPECT_EQ(fresh->Owner(), &owner);
    // The property is a signed 32-bit number, so the constant, HKEY_CURRENT_USER on Windows, has
    // to be cast and compares as a negative value.
    EXPECT_EQ(fresh->Root_Key, static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(fresh->Sub_Key, "Software\\Kumoden");
    EXPECT_EQ(fresh->Pgm_Key, "");
    EXPECT_EQ(fresh->Data_Key, "");
    EXPECT_TRUE(fresh->IsCreate);
}

// One row of the write table. The callback has to use the value name v, because the test looks for
// its result there; name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct WriteCase {
    const char* name;
    std::function<void(TRegIO&)> write;
    RegistryValue stored;
};

class WriteTest : public SettingsTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTest, StoresTheTypeAndBytesOfItsValue)
{
    GetParam().write(regio);
    EXPECT_EQ(storedValue(kOptionKey, "v"), GetParam().stored);
}

// Numbers are stored low byte first: -2 becomes FE FF FF FF, and the three-byte binary of
// 0x11223344 becomes 44 33 22, losing its top byte. Sizes are held to 0 to 4, so 9 writes four
// bytes and -1 writes none. The bytes for true need an explicit length, since a plain literal
// would end at its first NUL.
INSTANTIATE_TEST_SUITE_P(
    Writes, WriteTest,
    ::testing::Values(
        WriteCase{"text", [](TRegIO& r) { r.WriteString("v", "C:\\\x83\x81\x81\x5b\x83\x8b"); },
                  {REG_SZ, "C:\\\x83\x81\x81\x5b\x83\x8b"}},
        WriteCase{"emptyText", [](TRegIO& r) { r.WriteString("v", ""); }, {REG_SZ, ""}},
        WriteCase{"integer", [](TRegIO& r) { r.WriteInteger("v", -2); }, {REG_DWORD, "\xfe\xff\xff\xff"}},
        WriteCase{"true", [](TRegIO& r) { r.WriteBool("v", true); }, {REG_DWORD, std::string("\x01\0\0\0", 4)}},
        WriteCase{"false", [](TRegIO& r) { r.WriteBool("v", false); }, {REG_DWORD, std::string(4, '\0')}},
        WriteCase{"float", [](TRegIO& r) { r.WriteFloat("v", -1.5); }, {REG_BINARY, doubleBytes(-1.5)}},
        WriteCase{"binary3", [](TRegIO& r) { r.WriteBinaryData("v", 3, 0x11223344); }, {REG_BINARY, "\x44\x33\x22"}},
        WriteCase{"binary0", [](TRegIO& r) { r.WriteBinaryData("v", 0, 0x11223344); }, {REG_BINARY, ""}},
        WriteCase{"binaryOversizeIsHeldToFour", [](TRegIO& r) { r.WriteBinaryData("v", 9, 0x11223344); },
                  {REG_BINARY, "\x44\x33\x22\x11"}},
        WriteCase{"binaryNegativeSizeIsZero", [](TRegIO& r) { r.WriteBinaryData("v", -1, 7); }, {REG_BINARY, ""}}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(SettingsTest, EmptyValueNameIsTheKeysDefaultValue)
{
    regio.WriteString("", "unnamed");
    EXPECT_EQ(storedValue(kOptionKey, ""), textValue("unnamed"));
    EXPECT_EQ(regio.ReadString(""), "unnamed");
}

// One row of the read table. Results are compared as GoogleTest prints them, so operations with
// different return types fit one column: the text SJIS is expected with its quotes, and a char as
// 'x' (120, 0x78).
struct ReadCase {
    const char* name;
    std::optional<RegistryValue> stored;  // nothing: the value does not exist
    std::function<std::string(TRegIO&)> read;
    std::string expected;
};

// Turns a member function that takes just a value name into a callback that reads v and prints the
// result. Result is deduced from the pointer, so one helper serves text, integer, bool, char and
// float; ReadBinaryData also needs a size and has its own helper.
template <typename Result>
std::function<std::string(TRegIO&)> reading(Result (TRegIO::*operation)(const std::string&))
{
    return [operation](TRegIO& r) { return ::testing::PrintToString((r.*operation)("v")); };
}

std::function<std::string(TRegIO&)> readingBinary(int size)
{
    return [size](TRegIO& r) { return ::testing::PrintToString(r.ReadBinaryData("v", size)); };
}

class ReadTest : public SettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTest, ReturnsTheValueOrItsDefault)
{
    const ReadCase& c = GetParam();
    if (c.stored)
        putValue(kOptionKey, "v", *c.stored);
    EXPECT_EQ(c.read(regio), c.expected);
}

// One byte more than the largest size that counts. Two rows use it, with sizes 4 and 8, to show
// that asking for more than four does not let a longer value through.
const RegistryValue kFiveBytes = binaryValue("\x01\x02\x03\x04\x05");

// A value of the wrong type gives the default, not an error. Binary data may be shorter than the
// size asked for and is then filled up with zero bytes: 01 02 reads as 0x0201 = 513 and a lone FF
// as 255, while four FF bytes reach the sign bit and give -1. Data longer than the size gives 0
// and is not cut.
INSTANTIATE_TEST_SUITE_P(
    Reads, ReadTest,
    ::testing::Values(
        ReadCase{"text", textValue("SJIS"), reading(&TRegIO::ReadString), "\"SJIS\""},
        ReadCase{"textEndsAtNul", RegistryValue{REG_SZ, std::string("ab\0cd", 5)}, reading(&TRegIO::ReadString),
                 "\"ab\""},
        ReadCase{"expandTextIsNotExpanded", RegistryValue{REG_EXPAND_SZ, "%HOME%/x"}, reading(&TRegIO::ReadString),
                 "\"%HOME%/x\""},
        ReadCase{"integerAsTextIsEmpty", dwordValue(12), reading(&TRegIO::ReadString), "\"\""},
        ReadCase{"missingText", std::nullopt, reading(&TRegIO::ReadString), "\"\""},
        ReadCase{"integer", dwordValue(-7), reading(&TRegIO::ReadInteger), "-7"},
        ReadCase{"textAsIntegerIsZero", textValue("12"), reading(&TRegIO::ReadInteger), "0"},
        ReadCase{"shortDwordIsZero", RegistryValue{REG_DWORD, "\x05\x00"}, reading(&TRegIO::ReadInteger), "0"},
        ReadCase{"missingInteger", std::nullopt, reading(&TRegIO::ReadInteger), "0"},
        ReadCase{"twoIsTrue", dwordValue(2), reading(&TRegIO::ReadBool), "true"},
        ReadCase{"zeroIsFalse", dwordValue(0), reading(&TRegIO::ReadBool), "false"},
        ReadCase{"textAsBoolIsFalse", textValue("1"), reading(&TRegIO::ReadBool), "false"},
        ReadCase{"missingBool", std::nullopt, reading(&TRegIO::ReadBool), "false"},
        ReadCase{"char", textValue("xyz"), reading(&TRegIO::ReadChar), "'x' (120, 0x78)"},
        ReadCase{"charOfShiftJisIsItsLeadByte", textValue("\x83\x41"), reading(&TRegIO::ReadChar),
                 "'\\x83' (131)"},
        ReadCase{"charOfEmptyText", textValue(""), reading(&TRegIO::ReadChar), "'\\0'"},
        ReadCase{"missingChar", std::nullopt, reading(&TRegIO::ReadChar), "'\\0'"},
        ReadCase{"float", binaryValue(doubleBytes(2.25)), reading(&TRegIO::ReadFloat), "2.25"},
        ReadCase{"fourByteFloatIsZero", binaryValue("\x00\x00\x80\x3f"), reading(&TRegIO::ReadFloat), "0"},
        ReadCase{"nineByteFloatIsZero", binaryValue(doubleBytes(2.25) + "x"), reading(&TRegIO::ReadFloat), "0"},
        ReadCase{"missingFloat", std::nullopt, reading(&TRegIO::ReadFloat), "0"},
        ReadCase{"binaryFits", binaryValue("\x01\x02"), readingBinary(2), "513"},
        ReadCase{"binaryShorterThanSize", binaryValue("\xff"), readingBinary(4), "255"},
        ReadCase{"binaryFourIsSigned", binaryValue("\xff\xff\xff\xff"), readingBinary(4), "-1"},
        ReadCase{"binaryLongerThanSize", binaryValue("\x01\x02\x03"), readingBinary(2), "0"},
        ReadCase{"fiveBytesWithSizeFour", kFiveBytes, readingBinary(4), "0"},
        ReadCase{"fiveBytesWithOversizeStillFails", kFiveBytes, readingBinary(8), "0"},
        ReadCase{"binaryOfText", textValue("\x01"), readingBinary(4), "0"}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(SettingsTest, WithIsCreateAReadLeavesTheMissingKeyCreatedAndEmpty)
{
    // The read creates the key itself and nothing else: neither a subkey nor the value that was
    // asked for.
    EXPECT_EQ(regio.ReadString("Open Dir"), "");
    EXPECT_TRUE(keyExists(kOptionKey));
    EXPECT_TRUE(platform::RegistryStore().subkeyNames(HKEY_CURRENT_USER, kOptionKey).empty());
    EXPECT_EQ(storedValue(kOptionKey, "Open Dir"), std::nullopt);
}

TEST_F(SettingsTest, WithoutIsCreateAMissingKeyIsNeitherReadNorWrittenNorCreated)
{
    regio.IsCreate = false;
    EXPECT_EQ(regio.ReadString("Open Dir"), "");
    regio.WriteString("Open Dir", "/home");
    regio.WriteInteger("Editor Font Size", 12);
    // The writes vanish without an error, and not even the store comes into being.
    EXPECT_FALSE(storeExists());

    // Now an upper key exists. The write must still be dropped, for it would have to create the
    // levels below.
    putValue("Software\\Kumoden", "x", dwordValue(1));
    regio.WriteString("Open Dir", "/home");
    EXPECT_FALSE(keyExists("Software\\Kumoden\\Sorafumi"));
}

TEST_F(SettingsTest, WithoutIsCreateAnExistingKeyIsReadAndWritten)
{
    putValue(kOptionKey, "Code", textValue("AUTO"));
    regio.IsCreate = false;
    EXPECT_EQ(regio.ReadString("Code"), "AUTO");
    regio.WriteString("Code", "JIS");
    EXPECT_EQ(storedValue(kOptionKey, "Code"), textValue("JIS"));
}

class RootKeyTest : public SettingsTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RootKeyTest, AnotherRootThanTheCurrentUserOpensNothing)
{
    // The value is there under the current user, so the empty read below comes from the other root
    // and not from missing data.
    putValue(kOptionKey, "Code", textValue("AUTO"));
    regio.Root_Key = static_cast<std::int32_t>(GetParam());
    EXPECT_EQ(regio.ReadString("Code"), "");
    regio.WriteString("Code", "JIS");
    regio.DeleteKey();
    // Starts non-empty to prove that the list is cleared even when the root cannot be opened.
    std::vector<std::string> names{"stale"};
    regio.ReadKeyNames("\\Software", names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(storedValue(kOptionKey, "Code"), textValue("AUTO"));
}

INSTANTIATE_TEST_SUITE_P(Roots, RootKeyTest, ::testing::Values(0u, 0x80000002u, 1u), [](const auto& generated) {
    // Ten characters and the closing NUL fit, for example 0x80000002. This form has just letters
    // and digits, as a test name requires.
    char name[16];
    std::snprintf(name, sizeof name, "0x%08X", generated.param);
    return std::string(name);
});

struct KeyPathCase {
    const char* name;
    std::string subKey, pgmKey, dataKey;
    std::string key;  // where the value lands
};

class KeyPathTest : public SettingsTest, public ::testing::WithParamInterface<KeyPathCase> {};

TEST_P(KeyPathTest, TheSettingsKeyIsSubPgmAndDataKeyWithEmptyPartsSkipped)
{
    const KeyPathCase& c = GetParam();
    regio.Sub_Key = c.subKey;
    regio.Pgm_Key = c.pgmKey;
    regio.Data_Key = c.dataKey;
    regio.WriteInteger("v", 5);
    EXPECT_EQ(storedValue(c.key, "v"), dwordValue(5));
    EXPECT_EQ(regio.ReadInteger("v"), 5);
}

// Backslashes at either end of a part do not reach the joined path, but one inside a part still
// separates levels, so Filter\More makes two. With all three parts empty the value lands in the
// root, whose path is the empty text.
INSTANTIATE_TEST_SUITE_P(
    Paths, KeyPathTest,
    ::testing::Values(KeyPathCase{"threeParts", "Software", "Kumoden", "Sorafumi", "Software\\Kumoden\\Sorafumi"},
                      KeyPathCase{"emptyPgmAndData", "Software\\Kumoden", "", "", "Software\\Kumoden"},
                      KeyPathCase{"dataWithLevels", "Software\\Kumoden", "Sorafumi", "Filter\\More",
                                  "Software\\Kumoden\\Sorafumi\\Filter\\More"},
                      KeyPathCase{"strayBackslashes", "\\Software\\", "\\Kumoden", "Sorafumi\\",
                                  "Software\\Kumoden\\Sorafumi"},
                      KeyPathCase{"allEmptyIsTheRoot", "", "", "", ""}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(SettingsTest, ReadKeyNamesListsSubkeysSortedWithoutRegardToCase)
{
    for (const char* name : {"b", "A", "c", "\x83\x41", "B2"})
        putValue(std::string("Software\\Kumoden\\Sorafumi\\Filter\\") + name, "x", dwordValue(1));
    putValue("Software\\Kumoden\\Sorafumi\\Filter\\b\\deeper", "x", dwordValue(1));
    regio.IsCreate = false;  // ReadKeyNames creates whatever IsCreate says

    std::vector<std::string> names{"left over"};
    regio.ReadKeyNames("\\Software\\Kumoden\\Sorafumi\\Filter", names);
    // Case is ignored, so b comes before B2; plain byte order would put B2 first. The Shift JIS
    // name sorts behind the ASCII ones, its lead byte 0x83 counting as unsigned. The grandchild
    // deeper is not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "B2", "c", "\x83\x41"}));

    regio.ReadKeyNames("Software\\Kumoden\\Missing", names);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(keyExists("Software\\Kumoden\\Missing"));
}

TEST_F(SettingsTest, DeleteKeyTakesTheSettingsKeyWithItsSubtreeOnly)
{
    putValue("Software\\Kumoden\\Sorafumi\\Option\\Deeper", "x", dwordValue(1));
    putValue(kOptionKey, "Code", textValue("SJIS"));
    putValue("Software\\Kumoden\\Sorafumi\\Filter", "1", textValue("Mail"));
    regio.DeleteKey();
    EXPECT_FALSE(keyExists(kOptionKey));
    EXPECT_EQ(storedValue("Software\\Kumoden\\Sorafumi\\Filter", "1"), textValue("Mail"));

    // Deleting a key that was never there must not create it on the way.
    regio.Data_Key = "Sorafumi\\Never";
    regio.DeleteKey();
    EXPECT_FALSE(keyExists("Software\\Kumoden\\Sorafumi\\Never"));
}

TEST_F(SettingsTest, DeleteKeyOfTheRootItselfDoesNothing)
{
    putValue(kOptionKey, "Code", textValue("SJIS"));
    // With all three empty the joined path is the root, where deleting a subtree would take
    // everything stored below it.
    regio.Sub_Key = regio.Pgm_Key = regio.Data_Key = "";
    regio.DeleteKey();
    EXPECT_EQ(storedValue(kOptionKey, "Code"), textValue("SJIS"));
}

TEST_F(SettingsTest, ADamagedStoreGivesDefaultsAndIsNotWritten)
{
    damageStore(home.storeFile(), Damage::truncatedToHalf);
    // Taken after the damage, since it is the damaged contents that the reads, writes and deletion
    // below have to leave as they are.
    const FolderSnapshot before = FolderSnapshot::of(home.storeFile());
    regio.Data_Key = "Sorafumi\\Filter";
    EXPECT_EQ(regio.ReadString("1"), "");
    EXPECT_EQ(regio.ReadInteger("1"), 0);
    regio.WriteString("1", "new");
    regio.WriteBool("Read Only", true);
    regio.DeleteKey();
    EXPECT_EQ(FolderSnapshot::of(home.storeFile()), before);
}

}  // namespace
