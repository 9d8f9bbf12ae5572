// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Byte layouts of the registry value types.
//
//   REG_SZ / REG_EXPAND_SZ  the text's bytes, no terminating NUL written;
//                           on reading, the text ends at the first NUL
//   REG_DWORD               4 bytes, little-endian
//   REG_BINARY              the bytes as given

#include "platform/registry_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

RegistryValue textValue(std::string_view text);
RegistryValue dwordValue(std::int32_t number);
RegistryValue binaryValue(std::string_view bytes);

// The text of a REG_SZ or REG_EXPAND_SZ value (not expanded); nothing for
// any other type.
std::optional<std::string> textOf(const RegistryValue& value);

// The number of a REG_DWORD value of exactly 4 bytes; nothing otherwise.
std::optional<std::int32_t> dwordOf(const RegistryValue& value);

// Little-endian byte strings of integers, used by the binary layouts.
std::string littleEndianBytes(std::uint64_t number, std::size_t count);
std::uint64_t fromLittleEndian(std::string_view bytes);

}  // namespace platform
