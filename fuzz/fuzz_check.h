// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Checks of the fuzz targets. A broken check prints what broke, with the
// bytes involved, and aborts, so that libFuzzer keeps the input as a crash.

#include <string>
#include <string_view>

void require(bool holds, const std::string& what);

// The bytes as space-separated hex pairs (at most the first 256 bytes).
std::string hexOf(std::string_view bytes);
