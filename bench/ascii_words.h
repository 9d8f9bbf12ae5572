// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Random ASCII words for the Latin parts of generated mail and form text.

#include "bench/seeded_random.h"

#include <string>

// Appends one word of 1..9 lower-case letters, now and then a number or a
// capitalised word instead.
void appendAsciiWord(std::string& out, SeededRandom& random);

// Appends exactly `size` bytes of words separated by `blank`, with CR LF
// after at most 72 bytes; the last line may be a short one. Used to fill a
// file up to an exact size.
void appendAsciiPadding(std::string& out, std::size_t size, char blank, SeededRandom& random);
