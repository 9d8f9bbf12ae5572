// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Each function runs the compilation that simdLevel() names.

#include "mime/direct_text.h"

namespace mime {

// Gives each conversion one entry point in mime that runs the copy compiled for the current SIMD
// level. Arguments go through unchanged, and `from` and `state` are references, so the caller sees
// how far the copy got. Nothing is checked here: room at `o` remains the caller's duty.
const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end)
{
    SORAFUMI_DISPATCH(asciiRunEnd(p, end))
}

char* putJis0208RunUtf8(const Jis0208Utf8& table, const unsigned char*& from, const unsigned char* end, char* o)
{
    SORAFUMI_DISPATCH(putJis0208RunUtf8(table, from, end, o))
}

char* putJis0208RunShiftJis(const Jis0208ShiftJis& table, const unsigned char*& from, const unsigned char* end,
                            char* o)
{
    SORAFUMI_DISPATCH(putJis0208RunShiftJis(table, from, end, o))
}

char* putDirectText(const unsigned char*& from, const unsigned char* end, char* o, DirectState& state,
                    const Jis0208ShiftJis* shiftJis, const Jis0208Utf8* utf8)
{
    SORAFUMI_DISPATCH(putDirectText(from, end, o, state, shiftJis, utf8))
}

}  // namespace mime
