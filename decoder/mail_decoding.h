// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Mail text with ISO-2022-JP segments to Shift JIS.
//
// Outside a segment every byte is copied; ESC $ B opens a segment and is
// dropped. Inside, at the start of each two-byte step: ESC ( B or ESC ( J
// closes the segment and is dropped, "=" CR LF (a soft line break) is
// dropped, and otherwise the pair is written as `pairs` gives it (the
// Shift JIS of a JIS or EUC-JP pair, or the pair as it is; or the UTF-8
// of a 7-bit pair). At the end of the input the last bytes are written,
// never dropped.

#include "decoder/byte_sink.h"
#include "decoder/byte_source.h"
#include "decoder/pair_tables.h"
#include "decoder/simd/dispatch.h"

// Returns false when reading or writing failed; the output then holds what
// was written before. Runs the compilation that simdLevel() names.
//
// With `eightBit`, it stops as soon as the input shows a byte with its top
// bit set, before decoding the bytes in view, and sets *eightBit; the
// output then holds a start of the decoding. A caller that guessed the code
// of a 7-bit mail learns so whether the guess can be wrong.
//
// `pairs` is PairTables::output of the code, or PairTables::utf8Output for
// a 7-bit mail written in UTF-8 (with `eightBit`, then, as no other byte is
// looked up there).
bool decodeMail(ByteSource& in, ByteSink& out, const PairConversion& pairs, bool* eightBit = nullptr);
SORAFUMI_DECLARE_FOR_EACH_ISA(bool decodeMail(ByteSource& in, ByteSink& out, const PairConversion& pairs, bool* eightBit))
