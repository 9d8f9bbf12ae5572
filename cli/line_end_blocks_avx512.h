// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// CR LF turned into LF 64 bytes at a time with AVX-512 (BW, VBMI2): the CRs
// that stand right before an LF are squeezed out of each block with one
// compress. Gives the same bytes as CrLfToLf's look at one CR at a time.

namespace line_end_blocks {

// True where this build holds the AVX-512 form and the processor runs it.
bool avx512Available();

// Copies the 64-byte blocks from `p` on while 65 bytes are left (a block's
// last CR is looked at with the byte after it), leaving out each CR that an
// LF follows, into `out`, which is advanced; each block writes 64 bytes
// (its last ones past what it keeps). Returns where it stopped.
const char* dropCrBeforeLfAvx512(const char* p, const char* end, char*& out);

}  // namespace line_end_blocks
