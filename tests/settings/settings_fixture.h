// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A TRegIO set up as the main window uses it, over an empty store of its own.

#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "settings/tregio.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <filesystem>

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        // Joined with backslashes, the three parts name the same key as kOptionKey, so a value put
        // there by a test is one that regio reads.
        regio.Sub_Key = "Software";
        regio.Pgm_Key = "Kumoden";
        regio.Data_Key = "Sorafumi\\Option";
    }

    static constexpr const char* kOptionKey = "Software\\Kumoden\\Sorafumi\\Option";

    // Uses a store of its own for the call, creating the key first, so nothing stays open when the
    // code under test runs.
    void putValue(const std::string& key, const std::string& name, const platform::RegistryValue& value)
    {
        platform::RegistryStore store;
        store.createKey(platform::HKEY_CURRENT_USER, key);
        store.writeValue(platform::HKEY_CURRENT_USER, key, name, value);
    }

    std::optional<platform::RegistryValue> storedValue(const std::string& key, const std::string& name)
    {
        platform::RegistryStore store;
        // A missing key is answered here with nullopt, so a test can ask about a value whose key
        // was never made.
        if (!store.keyExists(platform::HKEY_CURRENT_USER, key))
            return std::nullopt;
        return store.readValue(platform::HKEY_CURRENT_USER, key, name);
    }

    bool keyExists(const std::string& key) { return platform::RegistryStore().keyExists(platform::HKEY_CURRENT_USER, key); }
    // Looks at the file alone, without constructing a RegistryStore, so the question cannot itself
    // bring a store into being.
    bool storeExists() const { return std::filesystem::exists(home.storeFile()); }

    // Must stay ahead of regio: members are constructed in this order and destroyed in reverse, so
    // the temporary home outlasts regio.
    TemporaryConfigHome home;
    TRegIO regio{nullptr};
};
