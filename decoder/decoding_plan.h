// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What a decoding is to do, settled from what detection found and what the
// caller gave before a byte is decoded: the content kind, the code whose
// pairs are converted, and whether that start is a guess which the decoding
// may take back. Names of kinds and codes are the published properties'
// business; inside, they are these values.

#include "decoder/pair_tables.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class Kind : std::uint8_t { Mail, Form, PlainText };

// The code of an input's pairs. Shift JIS pairs are written as they are, and
// so are those of a code name that the decoders do not know.
enum class Code : std::uint8_t { ShiftJis, Euc, Jis };

enum class Start : std::uint8_t {
    Settled,    // kind and code are known
    FormGuess,  // form data as far as detection looked; an ESC $ B further on makes it mail (or plain text)
    JisGuess,   // mail taken to be JIS, the verdict on any 7-bit mail; an 8-bit byte may make it another code
};

struct Plan {
    Kind kind = Kind::PlainText;
    Code code = Code::Jis;
    Start start = Start::Settled;
};

// "MAIL", "FORM", "NOURL"; "SJIS", "EUC", "JIS".
const std::string& kindName(Kind kind);
const std::string& codeName(Code code);

// A code name as each decoder reads it: the mail decoder compares it
// exactly, the form decoder without regard to ASCII letter case.
Code mailCodeNamed(std::string_view name);
Code formCodeNamed(std::string_view name);
Code codeNamed(Kind kind, std::string_view name);

// The pairs that a decoding in `code` converts (kNoPair: none).
PairClass pairsConvertedIn(Code code);
