// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "settings/position_text.h"

#include "settings/comma_list.h"

#include <charconv>
#include <cstdio>

std::string formatPositionText(const platform::WindowPlacement& placement)
{
    const platform::RECT& r = placement.rcNormalPosition;
    // A 32-bit integer takes at most 11 characters, as in -2147483648, so eight of them, seven
    // commas and the terminator need 96 of these 104 bytes.
    char text[8 * 12 + 8];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d", placement.ptMinPosition.x, placement.ptMinPosition.y,
                  placement.ptMaxPosition.x, placement.ptMaxPosition.y, r.left, r.top, r.right, r.bottom);
    return text;
}

std::optional<PositionItems> positionItems(std::string_view text)
{
    std::vector<std::string> list = splitCommaList(text);
    if (list.size() != 8)
        return std::nullopt;
    PositionItems items;
    std::move(list.begin(), list.end(), items.begin());
    return items;
}

std::optional<std::int32_t> parseInteger(std::string_view item)
{
    // from_chars accepts a minus sign but no plus, so the plus is removed first. The next check
    // rejects "+-5", which would otherwise parse as -5.
    const bool plusSign = item.starts_with('+');
    if (plusSign)
        item.remove_prefix(1);
    if (plusSign && item.starts_with('-'))
        return std::nullopt;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    // The whole item must be used up: "12a" stops early, 2147483648 is out of range and an empty
    // item has no digits, so all three give nothing.
    if (error != std::errc() || end != item.data() + item.size())
        return std::nullopt;
    return number;
}

std::int32_t toInteger(std::string_view item)
{
    if (const std::optional<std::int32_t> number = parseInteger(item))
        return *number;
    throw ConversionError("'" + std::string(item) + "' is not a valid integer value");
}

void applyPositionItems(platform::WindowPlacement& placement, const PositionItems& items)
{
    std::int32_t* fields[8] = {
        &placement.ptMinPosition.x,         &placement.ptMinPosition.y,        &placement.ptMaxPosition.x,
        &placement.ptMaxPosition.y,         &placement.rcNormalPosition.left,  &placement.rcNormalPosition.top,
        &placement.rcNormalPosition.right,  &placement.rcNormalPosition.bottom,
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const std::optional<std::int32_t> number = parseInteger(items[i]))
            *fields[i] = *number;
    }
}
