// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Compiled once per SIMD level: see region.h.

#include "decoder/simd/text_kernels.h"

#include "decoder/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder/simd/region.h"

// Gives one SIMD level's entry points for text by forwarding to the inline kernels of the two
// headers below. Those are included after this line so that they are compiled with the level's
// instructions.
SORAFUMI_ISA_BEGIN

#include "decoder/simd/line_end_blocks.h"
#include "decoder/simd/sjis_utf8_windows.h"

namespace simd::SORAFUMI_ISA {

bool windowsRun() { return line_end_blocks::kWindows; }

const unsigned char* shiftJisToUtf8(const unsigned char* p, const unsigned char* end, char*& out,
                                    const std::uint32_t* sequences, bool dropCrBeforeLf)
{
    // Below AVX-512 this returns p with out untouched, so the caller must be ready to convert the
    // whole text itself.
    return sjis_utf8_windows::convert(p, end, out, sequences, dropCrBeforeLf);
}

const char* dropCrBeforeLf(const char* p, const char* end, char*& out)
{
    return line_end_blocks::dropCrBeforeLf(p, end, out);
}

const char* lineEndAt(const char* p, const char* end) { return line_end_blocks::lineEndAt(p, end); }

bool onlyCrLf(const char* p, const char* end) { return line_end_blocks::onlyCrLf(p, end); }

}  // namespace simd::SORAFUMI_ISA

SORAFUMI_ISA_END
