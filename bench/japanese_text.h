// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Japanese text for string conversions: Shift JIS or EUC-JP prose with a
// few ASCII words among the characters, or bare JIS X 0208 pairs (the bytes
// of an ISO-2022-JP segment).

#include "bench/jis_characters.h"
#include "bench/seeded_random.h"

#include <string>

// About `size` bytes (never more than one character over).
std::string japaneseText(SeededRandom& random, std::size_t size, JapaneseCode code);
