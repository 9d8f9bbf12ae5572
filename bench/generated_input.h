// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Writes a generated mail or form file of an exact size: whole messages or
// submissions while they fit, then ASCII words up to the last byte.

#include "bench/form_text.h"

#include <cstdint>
#include <string>

enum class InputKind { Mail, Form };

struct InputRecipe {
    InputKind kind = InputKind::Mail;
    std::uint64_t size = 0;
    std::uint64_t seed = 1;
    JapaneseCode formCode = JapaneseCode::ShiftJis;
    bool softBreaksInSegments = true;  // mail only
};

// False, with a reason in `error`, when the file cannot be written.
bool writeGeneratedInput(const std::string& path, const InputRecipe& recipe, std::string& error);

// The same bytes in memory.
std::string generatedInput(const InputRecipe& recipe);
