// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Header values as text: unfolded, RFC 2047 encoded words decoded by GMime
// (B and Q, adjacent words joined, and the broken forms it accepts in loose
// mode: words inside quoted strings, words without blanks around them,
// charsets in any case), with the charsets relabelled first (see
// relabelEncodedWords) and JIS escape sequences then decoded by the
// ISO-2022-JP decoder, which also reads raw ISO-2022-JP headers. Raw 8-bit
// header bytes are read as UTF-8, Shift JIS or EUC-JP, whichever fits.

#include <string>

typedef struct _GMimeParserOptions GMimeParserOptions;
typedef struct _GMimeObject GMimeObject;

namespace mime {

// Options for parsing: loose RFC 2047 rules and the Japanese fallbacks.
GMimeParserOptions* newParserOptions();

// The decoded value of a header of `object`, or empty when it has none.
std::string headerText(GMimeParserOptions* options, GMimeObject* object, const char* name);
// An unstructured value (Subject, Date) or an address list (From, To, Cc).
std::string decodeUnstructured(GMimeParserOptions* options, const std::string& raw);
std::string decodeAddresses(GMimeParserOptions* options, const std::string& raw);
// The file name of a part: the filename parameter of Content-Disposition
// (RFC 2231 continuations and charsets included) or else the name parameter
// of Content-Type; empty when there is none.
std::string partFileName(GMimeParserOptions* options, GMimeObject* object);

// Text decoded from escape sequences, 8-bit bytes kept as they are.
std::string decodeJisEscapes(const std::string& text);

}  // namespace mime
