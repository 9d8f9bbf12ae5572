// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The registry's vocabulary: root key handles, value types and the store's
// error type.
//
// Root handles keep their Windows values. Only HKEY_CURRENT_USER is kept by
// the per-user store; 0 names no key and every other handle is invalid, so
// operations on them fail as the registry fails on a bad handle.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

using HKEY = std::int32_t;
inline constexpr HKEY HKEY_CURRENT_USER = static_cast<HKEY>(0x80000001u);

using RegistryType = std::uint32_t;
inline constexpr RegistryType REG_NONE = 0;
inline constexpr RegistryType REG_SZ = 1;
inline constexpr RegistryType REG_EXPAND_SZ = 2;
inline constexpr RegistryType REG_BINARY = 3;
inline constexpr RegistryType REG_DWORD = 4;

// One value: its type and its data bytes exactly as the registry keeps them.
struct RegistryValue {
    RegistryType type = REG_NONE;
    std::string data;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// Why an operation of the store failed.
enum class RegistryFailure {
    invalidRoot,   // the root handle is 0 or not one the store keeps
    keyNotFound,   // the key (or a key along the path) does not exist
    rootKey,       // the operation cannot be applied to the root key itself
    storeBusy,     // another process held the store longer than the busy timeout
    storeDamaged,  // the store file is damaged, or its name holds no settings store
                   // (a folder, a pipe, a link to nothing); left untouched
    storeFailure,  // the file could not be created, read or written
};

// Raised by every failing operation of the store; the registry error of the
// settings component and of Kesumi.
class RegistryError : public std::runtime_error {
public:
    RegistryError(RegistryFailure failure, const std::string& what, int systemError = 0)
        : std::runtime_error(what), failure_(failure), systemError_(systemError) {}
    RegistryFailure failure() const { return failure_; }
    // The system's error number (errno) when the store file or its folder
    // could not be opened, made or put in place; 0 for any other failure.
    int systemError() const { return systemError_; }

private:
    RegistryFailure failure_;
    int systemError_;
};

}  // namespace platform
