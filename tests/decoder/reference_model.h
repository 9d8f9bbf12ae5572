// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A slow, literal model of the decoder's file passes: a look-ahead window
// of three bytes and, for form data, the pending-output queue, stepped one
// rule at a time. The fast decoder must give the same bytes on any input.

#include <string>

namespace reference {

struct Detection {
    std::string kind;
    std::string code;
};

Detection detect(const std::string& file);
std::string decodeMail(const std::string& file, const std::string& code);
std::string decodeForm(const std::string& file, const std::string& code);

}  // namespace reference
