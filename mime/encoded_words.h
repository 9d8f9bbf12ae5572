// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// RFC 2047 encoded words of a header value put in terms that GMime decodes
// right.

#include <string>
#include <string_view>

namespace mime {

// The value with the charset of every encoded word renamed as
// gmimeCharsetName() says, and each run of adjacent words (nothing but
// blanks between them) of one charset joined into one B word of all their
// bytes. Mailers split a character between two words, which only the
// joined bytes decode; and GMime, which joins such words itself, takes the
// "=" padding of a B word for the end of the whole run and drops the rest.
// A run of ISO-2022-JP words gets an ESC ( B at its end, where a mailer may
// have left it out. Another word on its own keeps its encoding; nothing else
// of the value changes.
std::string relabelEncodedWords(std::string_view value);

}  // namespace mime
