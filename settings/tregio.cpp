// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "settings/tregio.h"

#include "platform/registry_path.h"
#include "platform/registry_store.h"
#include "platform/registry_value.h"

#include <algorithm>
#include <bit>

using platform::HKEY_CURRENT_USER;
using platform::RegistryError;
using platform::RegistryStore;
using platform::RegistryValue;

namespace {

constexpr const char* kPositionValue = "Position";

// A busy store is said once; every other failure passes in silence.
void noteFailure(const RegistryError& error, platform::StoreUse use)
{
    if (error.failure() == platform::RegistryFailure::storeBusy)
        platform::reportBusyStore(use);
}

// Keeps the byte count within a 32-bit integer: a size of 8 becomes 4, and -1 becomes 0.
std::size_t binarySize(int size)
{
    return static_cast<std::size_t>(std::clamp(size, 0, 4));
}

}  // namespace

TRegIO::TRegIO(TComponent* owner) : TComponent(owner) {}

// A missing value, a failed read and a value that textOf cannot convert give the same empty string
// as a stored empty text; the caller cannot tell them apart. ReadInteger does the same with 0.
std::string TRegIO::ReadString(const std::string& name)
{
    const std::optional<RegistryValue> value = readValue(name);
    return value ? platform::textOf(*value).value_or(std::string()) : std::string();
}

std::int32_t TRegIO::ReadInteger(const std::string& name)
{
    const std::optional<RegistryValue> value = readValue(name);
    return value ? platform::dwordOf(*value).value_or(0) : 0;
}

bool TRegIO::ReadBool(const std::string& name)
{
    return ReadInteger(name) != 0;
}

// Returns a single byte, so of a text that begins with a multi-byte character just the first byte
// is seen.
char TRegIO::ReadChar(const std::string& name)
{
    const std::string text = ReadString(name);
    return text.empty() ? '\0' : text.front();
}

std::int32_t TRegIO::ReadBinaryData(const std::string& name, int size)
{
    const std::optional<RegistryValue> value = readValue(name);
    // The size is an upper limit, not an exact length: with size 2, four stored bytes give 0,
    // while a single byte is accepted.
    if (!value || value->type != platform::REG_BINARY || value->data.size() > binarySize(size))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::fromLittleEndian(value->data)));
}

void TRegIO::ReadKeyNames(const std::string& keyPath, std::vector<std::string>& list)
{
    list.clear();
    try {
        RegistryStore store;
        // The path is used as given, without the key fields, and the key is created even when
        // IsCreate is false, so listing a missing key changes the store.
        store.createKey(Root_Key, keyPath);
        list = store.subkeyNames(Root_Key, keyPath);
    } catch (const RegistryError& error) {
        noteFailure(error, platform::StoreUse::reading);  // the list stays empty
    }
    // Names that differ only in case compare equal here and keep the order in which the store
    // listed them.
    std::stable_sort(list.begin(), list.end(), platform::lessWithoutCase);
}

double TRegIO::ReadFloat(const std::string& name)
{
    const std::optional<RegistryValue> value = readValue(name);
    // The data must be exactly the eight bytes that WriteFloat stores, since they are
    // reinterpreted as the bits of a double, not converted.
    if (!value || value->type != platform::REG_BINARY || value->data.size() != 8)
        return 0.0;
    return std::bit_cast<double>(platform::fromLittleEndian(value->data));
}

void TRegIO::WriteString(const std::string& name, const std::string& value)
{
    writeValue(name, platform::textValue(value));
}

void TRegIO::WriteInteger(const std::string& name, std::int32_t value)
{
    writeValue(name, platform::dwordValue(value));
}

void TRegIO::WriteBool(const std::string& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TRegIO::WriteBinaryData(const std::string& name, int size, std::int32_t value)
{
    // Going through the unsigned type keeps the bit pattern and stops the sign from spreading if
    // the number is widened: -1 becomes FFFFFFFF.
    const auto bits = static_cast<std::uint32_t>(value);
    writeValue(name, platform::binaryValue(platform::littleEndianBytes(bits, binarySize(size))));
}

void TRegIO::DeleteKey()
{
    try {
        RegistryStore store;
        const std::string path = settingsKeyPath();
        // The key is created first, whatever IsCreate says, so that the deletion has a key to work
        // on even if none was stored before.
        store.createKey(Root_Key, path);
        store.deleteKeyTree(Root_Key, path);
    } catch (const RegistryError& error) {
        noteFailure(error, platform::StoreUse::writing);
    }
}

void TRegIO::WriteFloat(const std::string& name, double value)
{
    writeValue(name, platform::binaryValue(platform::littleEndianBytes(std::bit_cast<std::uint64_t>(value), 8)));
}

// With Sub_Key "A", Pgm_Key "B" and Data_Key "C" this gives "\A\B\C". It is built anew for each
// access, so a changed field takes effect with the next one.
std::string TRegIO::settingsKeyPath() const
{
    return "\\" + Sub_Key + "\\" + Pgm_Key + "\\" + Data_Key;
}

std::string TRegIO::placementKeyPath() const
{
    return "\\" + Sub_Key + "\\" + Pgm_Key;
}

// With IsCreate set, a read creates the missing key too. Without it a missing key gives false, and
// the callers then stop without an error.
bool TRegIO::openSettingsKey(RegistryStore& store, const std::string& path) const
{
    if (IsCreate) {
        store.createKey(Root_Key, path);
        return true;
    }
    return store.keyExists(Root_Key, path);
}

std::optional<RegistryValue> TRegIO::readValue(const std::string& name) const
{
    try {
        // The store is constructed inside the try block, so a failure to open it is handled like a
        // failed read.
        RegistryStore store;
        const std::string path = settingsKeyPath();
        if (!openSettingsKey(store, path))
            return std::nullopt;
        return store.readValue(Root_Key, path, name);
    } catch (const RegistryError& error) {
        noteFailure(error, platform::StoreUse::reading);
        return std::nullopt;
    }
}

void TRegIO::writeValue(const std::string& name, const RegistryValue& value) const
{
    try {
        RegistryStore store;
        const std::string path = settingsKeyPath();
        // When the key is missing and IsCreate is false, the value is dropped without any notice.
        if (openSettingsKey(store, path))
            store.writeValue(Root_Key, path, name, value);
    } catch (const RegistryError& error) {
        noteFailure(error, platform::StoreUse::writing);  // the value is simply not written
    }
}

// The base key is created if missing; the subkey Data_Key is only opened.
std::string TRegIO::readPositionText() const
{
    try {
        RegistryStore store;
        store.createKey(HKEY_CURRENT_USER, placementKeyPath());
        const std::string path = placementKeyPath() + "\\" + Data_Key;
        // IsCreate plays no part here: a missing subkey gives an empty text and is not created.
        if (!store.keyExists(HKEY_CURRENT_USER, path))
            return {};
        const std::optional<RegistryValue> value = store.readValue(HKEY_CURRENT_USER, path, kPositionValue);
        return value ? platform::textOf(*value).value_or(std::string()) : std::string();
    } catch (const RegistryError& error) {
        noteFailure(error, platform::StoreUse::reading);
        return {};
    }
}

// Unlike writeValue, this creates the whole path even when IsCreate is false. The path must match
// the one in readPositionText, or the stored text would not be found again.
void TRegIO::writePositionText(const std::string& text) const
{
    try {
        RegistryStore store;
        const std::string path = placementKeyPath() + "\\" + Data_Key;
        store.createKey(HKEY_CURRENT_USER, path);
        store.writeValue(HKEY_CURRENT_USER, path, kPositionValue, platform::textValue(text));
    } catch (const RegistryError& error) {
        noteFailure(error, platform::StoreUse::writing);  // nothing is written
    }
}
