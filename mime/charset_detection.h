// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Which Japanese charset a piece of text is in, from its bytes alone: for
// parts without a label and parts whose bytes contradict their label.
//
// 7-bit text with a JIS designation (ESC $ B, ESC $ @, ESC ( I) or SO is
// ISO-2022-JP, other 7-bit text ASCII; valid UTF-8 is UTF-8. Otherwise Shift
// JIS and EUC-JP are scored over the pairs that the decoder's classifiers
// accept: a character defined in code page 932 counts for each, the kana
// rows (where most Japanese text lives) count more, bytes that start no
// character count against; a tie goes to Shift JIS.

#include "mime/charset_names.h"

#include <string_view>

namespace mime {

Charset detectCharset(std::string_view sample);

// True when the bytes hold something that `charset` cannot read: 8-bit
// bytes in ASCII or ISO-2022-JP, invalid UTF-8, pairs that Shift JIS or
// EUC-JP do not define.
bool contradicts(Charset charset, std::string_view sample);

}  // namespace mime
