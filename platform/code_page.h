// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Text of the system code page (932, Shift JIS) to and from QString, with
// the program's one code page 932 converter (platform/code_page_932.h).
//
// A byte that starts no character becomes a private-use character of its
// own (U+F780..U+F7FF), which the way back turns into that byte again, so
// such bytes survive an edit of the text around them.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QString fromCodePage(std::string_view bytes);

// Characters that code page 932 cannot hold become "?".
std::string toCodePage(const QString& text);

// The code page 932 bytes of one character (a code point), when it has a
// code that means that very character again; false otherwise (no code, or
// one that stands for another character, as U+00A5 would become the
// backslash).
bool toCodePageExactly(char32_t character, std::string& bytes);

}  // namespace platform
