// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The "Position" text: eight decimal integers separated by commas, made with
// "%d,%d,%d,%d,%d,%d,%d,%d" from a window placement, in this order:
//
//   minimized x, minimized y, maximized x, maximized y,
//   restored left, restored top, restored right, restored bottom
//
// Show state and flags are not part of it.

#include "platform/window_placement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using PositionItems = std::array<std::string, 8>;

// Raised where an item must be a number and is not.
class ConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

std::string formatPositionText(const platform::WindowPlacement& placement);

// The text's items by the comma-list split, when there are exactly eight.
std::optional<PositionItems> positionItems(std::string_view text);

// A decimal integer with an optional sign that fits in 32 bits; nothing otherwise.
std::optional<std::int32_t> parseInteger(std::string_view item);

// As parseInteger; raises ConversionError for an item that is not one.
std::int32_t toInteger(std::string_view item);

// Puts each item that is a valid integer into its field; the fields of the
// other items keep their values.
void applyPositionItems(platform::WindowPlacement& placement, const PositionItems& items);
