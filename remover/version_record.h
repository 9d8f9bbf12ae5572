// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Kesumi's version record: the version numbers and the eight texts, in UTF-8.
// Kesumi's desktop entry carries the same record; both take the
// version from kesumi_version.h.

#include "remover/kesumi_version.h"

#include <array>
#include <ostream>
#include <string_view>
#include <utility>

namespace kesumi {

inline constexpr std::string_view kFileVersionNumber = kVersionNumber;
inline constexpr std::string_view kProductVersionNumber = kVersionNumber;

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kVersionTexts{{
    {"Comments", "レジストリ設定削除"},
    {"CompanyName", "Kumoden"},
    {"FileDescription", "Sorafumi -レジストリ削除-"},
    {"FileVersion", kVersion},
    {"InternalName", "Kesumi"},
    {"OriginalFilename", "Kesumi.exe"},
    {"ProductName", "Sorafumi -レジストリ削除-"},
    {"ProductVersion", kVersion},
}};

// "Name: text" lines, the two numbers first.
void printVersionRecord(std::ostream& out);

}  // namespace kesumi
