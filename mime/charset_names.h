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

// A header value with the charset of every RFC 2047 encoded word put in
// terms that GMime's own conversion gets right: the ISO-2022-JP family as
// US-ASCII (its bytes then reach the text unchanged, escape sequences and
// all, for the JIS pass that follows), the Shift JIS family as CP932, EUC-JP
// as EUC-JP-MS. Nothing else of the value changes.
std::string relabelEncodedWords(std::string_view value);

// The same for the charsets of RFC 2231 parameters (name*=charset'lang'value
// and name*0*=charset'lang'value).
std::string relabelParameterCharsets(std::string_view value);

}  // namespace mime
