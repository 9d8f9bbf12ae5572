// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "remover/delete_settings.h"
#include "support/store_damage.h"
#include "support/store_shapes.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Tests look at the result through a store object of their own, while DeleteSettings takes no
// argument and finds the settings by itself.
class DeleteSettingsTest : public ::testing::Test {
protected:
    // The key is created before the value is written into it. Tests put several values under one
    // key, so createKey has to accept a key that is already there.
    void put(const std::string& key, const std::string& name, const RegistryValue& value)
    {
        store.createKey(HKEY_CURRENT_USER, key);
        store.writeValue(HKEY_CURRENT_USER, key, name, value);
    }

    // Declared before the store, so the temporary home is in place when the store is constructed
    // and is destroyed after it.
    TemporaryConfigHome home;
    RegistryStore store;
};

TEST_F(DeleteSettingsTest, AFreshStoreGetsTheKeyMadeAndDeleted)
{
    // No key is put beforehand: the deletion has to succeed with nothing to delete, and the parent
    // key is expected to be there afterwards.
    EXPECT_TRUE(DeleteSettings());
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software\\Kumoden"));
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi"));
}

TEST_F(DeleteSettingsTest, AllOfSorafumiGoesAndTheRestOfKumodenStays)
{
    put("Software\\Kumoden\\Sorafumi\\Filter", "1", textValue("Mail|*.eml"));
    put("Software\\Kumoden\\Sorafumi\\Option", "Editor Font Size", dwordValue(12));
    put("Software\\Kumoden\\Sorafumi\\Option", "Read Only", dwordValue(1));
    put("Software\\Kumoden\\Sorafumi\\Position", "Position", textValue("-1,-1,-1,-1,0,0,640,480"));
    // A value directly on the parent key and a sibling key: both sit next to what is deleted and
    // must survive.
    put("Software\\Kumoden", "Position", textValue("1,2,3,4,5,6,7,8"));
    put("Software\\Kumoden\\Other", "x", dwordValue(3));

    EXPECT_TRUE(DeleteSettings());

    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi"));
    // Comparing the whole list shows that Sorafumi is gone, that Other is kept and that no further
    // subkey has appeared.
    EXPECT_EQ(store.subkeyNames(HKEY_CURRENT_USER, "Software\\Kumoden"), std::vector<std::string>{"Other"});
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Software\\Kumoden", "Position"), textValue("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, "Software\\Kumoden\\Other", "x"), dwordValue(3));
}

TEST_F(DeleteSettingsTest, ADamagedStoreFailsAndStaysAsItIs)
{
    damageStore(home.storeFile(), Damage::randomBytes);
    // Taken after the damage and before the call, so a difference can only come from the deletion
    // attempt.
    const FolderSnapshot before = FolderSnapshot::of(home.storeFile());
    EXPECT_FALSE(DeleteSettings());
    EXPECT_EQ(FolderSnapshot::of(home.storeFile()), before);
}

// Has no RegistryStore member, unlike the fixture above, so no store object is at work in the
// store's place before the shape is put there.
class DeleteSettingsShapeTest : public ::testing::TestWithParam<StoreShape> {
protected:
    TemporaryConfigHome home;
};

TEST_P(DeleteSettingsShapeTest, NoStoreInTheStoresPlaceFailsAndStaysAsItIs)
{
    makeStoreShape(home, GetParam());
    // Lists from the home folder down, not just the store's own path, so something left beside the
    // store would count as a change too.
    const std::vector<std::string> before = treeListing(home.folder());
    EXPECT_FALSE(DeleteSettings());
    EXPECT_EQ(treeListing(home.folder()), before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeleteSettingsShapeTest, ::testing::ValuesIn(kStoreShapes),
                         [](const auto& generated) { return std::string(storeShapeName(generated.param)); });

}  // namespace
