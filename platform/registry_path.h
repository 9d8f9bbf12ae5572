// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Key paths and key names.
//
// A path is a sequence of key names separated by "\"; empty names are
// skipped, so "\a\\b\" is the path a, b and "\" or "" is the root itself.
// Names compare without regard to case: ASCII letters are folded, other
// bytes compare as they are, and the trail byte of a double-byte character
// is never folded (0x83 0x41 stays apart from 0x83 0x61).

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::vector<std::string> splitKeyPath(std::string_view path);

// The name with its single-byte ASCII letters in lower case.
std::string foldName(std::string_view name);

// Ordering of names without regard to case.
bool lessWithoutCase(std::string_view a, std::string_view b);

}  // namespace platform
