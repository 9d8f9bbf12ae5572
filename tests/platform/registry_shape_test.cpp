// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// What the store does when its name, or its folder, holds something other
// than a store file: a link that leads nowhere, a folder, a named pipe. It is
// left as it is, and nothing is made through it. A symbolic link to a real
// store, or to a real folder, is used as the store or folder itself.

#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "support/store_shapes.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace platform;

namespace {

// Puts the store's file name or folder into an odd state inside a TemporaryConfigHome, runs store
// operations on it, and compares the failure and the folder listing with what they should be. The
// parameterised test takes its operations from one table and gives each a new store. The
// folder-link test picks its two writes from the same table by name. The link tests instead write
// through the link and then check the real file by its own path.
const std::string kFilterKey = "Software\\Kumoden\\Sorafumi\\Filter";

struct Operation {
    const char* name;
    std::function<void(RegistryStore&)> run;
};

// The table is a function-local static, so repeated calls return the same vector and iterators
// from separate calls may be combined. The writeValue entry aims at the root key, which exists
// without being created, so a missing key cannot be what makes it fail.
const std::vector<Operation>& everyOperation()
{
    static const std::vector<Operation> operations = {
        {"readValue", [](RegistryStore& s) { s.readValue(HKEY_CURRENT_USER, kFilterKey, "1"); }},
        {"keyExists", [](RegistryStore& s) { s.keyExists(HKEY_CURRENT_USER, kFilterKey); }},
        {"subkeyNames", [](RegistryStore& s) { s.subkeyNames(HKEY_CURRENT_USER, ""); }},
        {"createKey", [](RegistryStore& s) { s.createKey(HKEY_CURRENT_USER, kFilterKey); }},
        {"writeValue", [](RegistryStore& s) { s.writeValue(HKEY_CURRENT_USER, "", "1", textValue("new")); }},
        {"deleteKeyTree", [](RegistryStore& s) { s.deleteKeyTree(HKEY_CURRENT_USER, "Software"); }},
    };
    return operations;
}

// The failure of `operation`, or nothing when it succeeded.
std::optional<RegistryFailure> failureOf(const Operation& operation)
{
    // Each operation gets a new store, so nothing an earlier one opened or remembered can affect
    // the result. The store is built outside the try block, and exceptions other than
    // RegistryError also escape to the test.
    RegistryStore store;
    try {
        operation.run(store);
        return std::nullopt;
    } catch (const RegistryError& error) {
        return error.failure();
    }
}

class StoreNameShapeTest : public ::testing::TestWithParam<StoreShape> {
protected:
    TemporaryConfigHome home;
};

TEST_P(StoreNameShapeTest, EveryOperationFailsAsForADamagedStoreAndTheShapeStays)
{
    makeStoreShape(home, GetParam());
    // Taken after the shape is made, so the listing includes the shape itself.
    const std::vector<std::string> before = treeListing(home.folder());
    for (const Operation& operation : everyOperation()) {
        EXPECT_EQ(failureOf(operation), RegistryFailure::storeDamaged) << operation.name;
        // Compared after each operation rather than once at the end, so the message names the
        // first operation that changed something.
        EXPECT_EQ(treeListing(home.folder()), before) << operation.name << " changed the folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoreNameShapeTest, ::testing::ValuesIn(kStoreNameShapes),
                         [](const auto& generated) { return std::string(storeShapeName(generated.param)); });

TEST(StoreFolderShapeTest, AFolderLinkThatLeadsNowhereReadsAsAnEmptyStoreAndIsNeverMade)
{
    TemporaryConfigHome home;
    makeStoreShape(home, StoreShape::danglingFolderLink);
    const std::vector<std::string> before = treeListing(home.folder());
    RegistryStore store;
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software"));
    EXPECT_TRUE(store.subkeyNames(HKEY_CURRENT_USER, "").empty());
    // The folder cannot be reached, so reads see an empty store, but a write needs a place for its
    // file and must fail. The failure is storeFailure here, not the storeDamaged expected for a
    // bad store name.
    for (const char* write : {"createKey", "writeValue"}) {
        // The result is dereferenced unchecked, so both names in the loop must stay spelled as in
        // the table.
        const auto operation = std::find_if(everyOperation().begin(), everyOperation().end(),
                                            [&](const Operation& o) { return std::string(o.name) == write; });
        EXPECT_EQ(failureOf(*operation), RegistryFailure::storeFailure) << write;
    }
    EXPECT_EQ(treeListing(home.folder()), before);
}

// As a user who keeps dotfiles elsewhere links them in.
TEST(StoreLinkTest, ALinkToAStoreFileIsReadAndWrittenThroughAndStaysALink)
{
    TemporaryConfigHome home;
    const std::filesystem::path real = home.folder() / "dotfiles" / "registry.sqlite3";
    std::filesystem::create_directories(real.parent_path());
    {
        RegistryStore store(real);
        store.createKey(HKEY_CURRENT_USER, kFilterKey);
        store.writeValue(HKEY_CURRENT_USER, kFilterKey, "1", textValue("old"));
    }
    std::filesystem::create_directories(home.storeFolder());
    // A relative link target is resolved from the folder that holds the link, hence the leading
    // "..".
    std::filesystem::create_symlink("../dotfiles/registry.sqlite3", home.storeFile());

    RegistryStore store;
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, kFilterKey, "1"), textValue("old"));
    store.writeValue(HKEY_CURRENT_USER, kFilterKey, "1", textValue("new"));
    store.createKey(HKEY_CURRENT_USER, kFilterKey + "\\More");

    // Opening the real path bypasses the link, which shows that the write reached the target and
    // did not replace the link with a new file.
    EXPECT_EQ(RegistryStore(real).readValue(HKEY_CURRENT_USER, kFilterKey, "1"), textValue("new"));
    EXPECT_TRUE(RegistryStore(real).keyExists(HKEY_CURRENT_USER, kFilterKey + "\\More"));
    EXPECT_EQ(treeListing(home.storeFolder()),
              std::vector<std::string>{"registry.sqlite3 -> ../dotfiles/registry.sqlite3"});
    EXPECT_EQ(treeListing(real.parent_path()).size(), 1u) << "no journal is left beside the real file";
}

TEST(StoreLinkTest, AStoreFolderThatLinksToAFolderGetsTheStoreMadeInThatFolder)
{
    TemporaryConfigHome home;
    std::filesystem::create_directory(home.folder() / "dotfiles");
    // The link takes the store folder's name, so that folder must not exist yet.
    std::filesystem::create_symlink("dotfiles", home.storeFolder());

    RegistryStore().createKey(HKEY_CURRENT_USER, kFilterKey);

    EXPECT_TRUE(std::filesystem::is_symlink(home.storeFolder()));
    EXPECT_TRUE(RegistryStore(home.folder() / "dotfiles" / "registry.sqlite3").keyExists(HKEY_CURRENT_USER, kFilterKey));
}

}  // namespace
