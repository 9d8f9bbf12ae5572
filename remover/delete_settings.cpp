// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "remover/delete_settings.h"

#include "platform/registry_store.h"

#include <string_view>

namespace {

constexpr std::string_view kSettingsKey = "\\Software\\Kumoden\\Sorafumi";

}  // namespace

bool DeleteSettings(int* systemError)
{
    try {
        platform::RegistryStore store;
        store.createKey(platform::HKEY_CURRENT_USER, kSettingsKey);
        store.deleteKeyTree(platform::HKEY_CURRENT_USER, kSettingsKey);
        return true;
    } catch (const platform::RegistryError& error) {
        if (systemError)
            *systemError = error.systemError();
        return false;
    }
}
