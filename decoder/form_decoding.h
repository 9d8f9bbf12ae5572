// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// URL-encoded form data to Shift JIS, one field per line.
//
// Each step decodes the byte at the front of the input:
//   %XY     the byte XY (equals signs, CR and LF between the percent sign
//           and its two digits are passed over; any byte counts as a digit)
//   &       CR LF
//   +       a space
//   = CR LF nothing (a soft line break)
//   =3D     "="
//   other   the byte itself ("=" included)
// and the decoded bytes queue up. After each step one decision is made about
// the front of the queue when it holds two bytes: CR LF is written as it is;
// a pair of the class `converted` (kJISPair or kEUCPair) is written as its
// Shift JIS (with kNoPair, every pair as it is); otherwise one byte is
// written. At the end the queue is written as it stands.
//
// A percent sign whose two digits the input does not hold any more decodes
// to itself, followed by the one digit that came after it, if any.

#include "decoder/byte_sink.h"
#include "decoder/byte_source.h"
#include "decoder/pair_tables.h"
#include "decoder/simd/dispatch.h"

// Returns false when reading or writing failed; the output then holds what
// was written before. Runs the compilation that simdLevel() names.
bool decodeForm(ByteSource& in, ByteSink& out, PairClass converted, PairTables& tables);
SORAFUMI_DECLARE_FOR_EACH_ISA(bool decodeForm(ByteSource& in, ByteSink& out, PairClass converted, PairTables& tables))
