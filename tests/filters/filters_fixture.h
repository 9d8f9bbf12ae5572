// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Each test of the filter editor gets an empty registry store of its own (a
// temporary XDG_CONFIG_HOME) and looks at the filter key directly.

#include "filters/filter_slots.h"
#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "settings/tregio.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// ﾌｧｲﾙ in Shift JIS (half-width katakana).
#define SJIS_FAIRU "\xcc\xa7\xb2\xd9"

inline constexpr const char* kFilterKey = "Software\\Kumoden\\Sorafumi\\Filter";

// The slots as the default filter set leaves them.
inline const std::array<std::string, 10> kDefaultSlots{
    "Mail" SJIS_FAIRU ",*.eml;*.att",
    "ATT" SJIS_FAIRU ",*.att",
    "TEXT" SJIS_FAIRU ",*.txt",
    "\x91\x53\x82\xc4\x82\xcc" SJIS_FAIRU ",*.*",
    ",", ",", ",", ",", ",", ",",
};

// A TRegIO that records the names of the values it writes, in order.
class RecordingRegIO : public TRegIO {
public:
    RecordingRegIO() : TRegIO(nullptr) {}
    void WriteString(const std::string& name, const std::string& value) override
    {
        writes.push_back(name + "=" + value);
        TRegIO::WriteString(name, value);
    }
    std::vector<std::string> writes;
};

class FiltersTest : public ::testing::Test {
protected:
    // The stored value of slot `slot`, or nullopt when it (or the key) is missing.
    std::optional<std::string> slot(int slot) const
    {
        platform::RegistryStore store;
        if (!store.keyExists(platform::HKEY_CURRENT_USER, kFilterKey))
            return std::nullopt;
        const auto value = store.readValue(platform::HKEY_CURRENT_USER, kFilterKey, std::to_string(slot));
        if (!value)
            return std::nullopt;
        EXPECT_EQ(value->type, platform::REG_SZ);
        return value->data;
    }

    std::vector<std::optional<std::string>> allSlots() const
    {
        std::vector<std::optional<std::string>> texts;
        for (int i = 1; i <= filters::kSlotCount; ++i)
            texts.push_back(slot(i));
        return texts;
    }

    void putSlot(int slot, const std::string& text) const
    {
        platform::RegistryStore store;
        store.createKey(platform::HKEY_CURRENT_USER, kFilterKey);
        store.writeValue(platform::HKEY_CURRENT_USER, kFilterKey, std::to_string(slot), platform::textValue(text));
    }

    void putSlots(const std::array<std::string, 10>& texts) const
    {
        for (int i = 1; i <= filters::kSlotCount; ++i)
            putSlot(i, texts[i - 1]);
    }

    bool filterKeyExists() const { return platform::RegistryStore().keyExists(platform::HKEY_CURRENT_USER, kFilterKey); }

    static std::vector<std::optional<std::string>> expected(const std::array<std::string, 10>& texts)
    {
        return {texts.begin(), texts.end()};
    }

    TemporaryConfigHome home;
};
