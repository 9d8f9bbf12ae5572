// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A store file that is damaged, or that is not a store at all, is never
// changed: every operation fails with storeDamaged, and no journal or other
// file appears beside it.

#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "support/store_damage.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Each kind of damage runs with a fixture of its own, so it starts from a fresh configuration home
// and not from a store that another kind has spoiled.
class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    TemporaryConfigHome home;
};

TEST_P(DamagedStoreTest, EveryOperationFailsAndTheFileStaysAsItIs)
{
    damageStore(home.storeFile(), GetParam());
    // Taken after the damage, so it is the damaged state that has to last through all the
    // operations.
    const FolderSnapshot before = FolderSnapshot::of(home.storeFile());

    const std::string key = "Software\\Kumoden\\Sorafumi\\Filter";
    // Reading operations stand beside writing ones, since even a read could repair the file or
    // leave a journal next to it.
    const std::vector<std::function<void(RegistryStore&)>> operations = {
        [&](RegistryStore& s) { s.readValue(HKEY_CURRENT_USER, key, "1"); },
        [&](RegistryStore& s) { s.keyExists(HKEY_CURRENT_USER, key); },
        [&](RegistryStore& s) { s.subkeyNames(HKEY_CURRENT_USER, ""); },
        [&](RegistryStore& s) { s.createKey(HKEY_CURRENT_USER, key + "\\New"); },
        [&](RegistryStore& s) { s.writeValue(HKEY_CURRENT_USER, key, "1", textValue("new")); },
        [&](RegistryStore& s) { s.deleteKeyTree(HKEY_CURRENT_USER, "Software"); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        // A new store for each operation, so that none of them fails merely because an earlier one
        // did. It is made outside the try block: the failure is expected from the operation, not
        // from the constructor.
        RegistryStore store;
        try {
            operations[i](store);
            ADD_FAILURE() << "operation " << i << " did not fail";
        } catch (const RegistryError& error) {
            EXPECT_EQ(error.failure(), RegistryFailure::storeDamaged) << "operation " << i << ": " << error.what();
        }
        // The store is still open here, so a file that it kept only while open would show up too.
        EXPECT_EQ(FolderSnapshot::of(home.storeFile()), before) << "operation " << i << " changed the folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage::randomBytes, Damage::truncatedToHalf, Damage::truncatedInHeader,
                                           Damage::zeroLength, Damage::foreignDatabase),
                         [](const auto& generated) { return std::string(damageName(generated.param)); });

}  // namespace
