// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_value.h"

namespace platform {

// Converts between C++ values and the typed bytes of a RegistryValue. The makers pair a type with
// its data; the readers check the type first and give nothing on a mismatch. Numbers pass through
// one pair of little-endian helpers in both directions, so the layout does not depend on the
// machine's byte order.
RegistryValue textValue(std::string_view text)
{
    return {REG_SZ, std::string(text)};
}

// The unsigned cast keeps the bit pattern: -1 is stored as FF FF FF FF, 258 as 02 01 00 00.
RegistryValue dwordValue(std::int32_t number)
{
    return {REG_DWORD, littleEndianBytes(static_cast<std::uint32_t>(number), 4)};
}

RegistryValue binaryValue(std::string_view bytes)
{
    return {REG_BINARY, std::string(bytes)};
}

std::optional<std::string> textOf(const RegistryValue& value)
{
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        return std::nullopt;
    // Without a NUL, find() gives npos and substr() keeps the whole data.
    return value.data.substr(0, value.data.find('\0'));
}

std::optional<std::int32_t> dwordOf(const RegistryValue& value)
{
    if (value.type != REG_DWORD || value.data.size() != 4)
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(fromLittleEndian(value.data)));
}

std::string littleEndianBytes(std::uint64_t number, std::size_t count)
{
    std::string bytes(count, '\0');
    // Stops at 8 because shifting a 64-bit number by 64 or more is undefined; further bytes stay
    // zero.
    for (std::size_t i = 0; i < count && i < 8; ++i)
        bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return bytes;
}

std::uint64_t fromLittleEndian(std::string_view bytes)
{
    std::uint64_t number = 0;
    // Bytes past the eighth are ignored. The unsigned char cast keeps a byte such as 0x80 from
    // being sign-extended over the higher ones.
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        number |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return number;
}

}  // namespace platform
