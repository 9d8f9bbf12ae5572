// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The charset labels of mail, sorted into the families this program decodes
// itself; anything else goes to iconv under its own label.

#include <string>
#include <string_view>

namespace mime {

enum class Charset { None, Ascii, Iso2022Jp, ShiftJis, EucJp, Utf8, Other };

// Compared without regard to case; blanks and quotes around the label and an
// RFC 2231 language ("iso-2022-jp*ja") are ignored.
Charset charsetOfLabel(std::string_view label);

// The label as a reader knows it ("ISO-2022-JP", "Shift_JIS", ...).
const char* charsetName(Charset charset);

// The name under which GMime's own conversion gets a charset right: the
// ISO-2022-JP family as US-ASCII (its bytes then reach the text unchanged,
// escape sequences and all, for the JIS pass that follows), the Shift JIS
// family as CP932, EUC-JP as EUC-JP-MS; null for every other label, which
// GMime gets right as it is.
const char* gmimeCharsetName(std::string_view label);

// The charsets of RFC 2231 parameters put in those terms (name*=charset'lang'value
// and name*0*=charset'lang'value).
std::string relabelParameterCharsets(std::string_view value);

}  // namespace mime
