// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Compiled once per SIMD level: see decoder/simd/region.h.

#include "mime/direct_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder/simd/region.h"

// Converts runs of ISO-2022-JP straight into the caller's memory without checking the room at `o`,
// so the sizes given in the header are preconditions. putDirectText alternates between ASCII and
// JIS X 0208 runs; each run function moves its input pointer past what it took, which shows the
// loop where to look for an escape.
SORAFUMI_ISA_BEGIN

#include "decoder/simd/iso2022jp_blocks.h"

namespace mime::SORAFUMI_ISA {

const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end)
{
    return iso2022jp_blocks::asciiRunEnd(p, end);
}

char* putJis0208RunUtf8(const Jis0208Utf8& table, const unsigned char*& from, const unsigned char* end, char* o)
{
    const unsigned char* p = from;  // a local: stores through `o` may alias `from`
    for (; end - p >= 2; p += 2) {
        // Unsigned arithmetic lets one comparison check both ends: 0x7E gives 93 and passes, while
        // ESC (0x1B) wraps to a huge number and ends the run.
        const unsigned r = p[0] - 0x21u, c = p[1] - 0x21u;
        if (r >= 94 || c >= 94)
            break;
        // The pair 24 22 gives r = 3 and c = 1, so entry 3 * 94 + 1 = 283.
        const Utf8Bytes& entry = table[r * 94 + c];
        // Copies the full entry whatever its length; the next character overwrites the surplus,
        // and the last one needs the spare room.
        std::memcpy(o, entry.bytes, sizeof entry.bytes);
        o += entry.length;
    }
    from = p;
    return o;
}

char* putJis0208RunShiftJis(const Jis0208ShiftJis& table, const unsigned char*& from, const unsigned char* end,
                            char* o)
{
    const unsigned char* p = from;  // a local: stores through `o` may alias `from`
    while (end - p >= 2) {
        if (end - p >= simd::kVectorBytes) {
            const unsigned converted = iso2022jp_blocks::convertJis0208Block(p, o);
            p += converted;
            o += converted;
            // After a shorter block the table below converts the next pair or ends the run.
            if (converted == simd::kVectorBytes)
                continue;
        }
        const unsigned r = p[0] - 0x21u, c = p[1] - 0x21u;
        if (r >= 94 || c >= 94)
            break;
        std::memcpy(o, table[r * 94 + c].data(), 2);
        o += 2;
        p += 2;
    }
    from = p;
    return o;
}

char* putDirectText(const unsigned char*& from, const unsigned char* end, char* o, DirectState& state,
                    const Jis0208ShiftJis* shiftJis, const Jis0208Utf8* utf8)
{
    const unsigned char* p = from;
    for (;;) {
        if (state == DirectState::Ascii)
            o = iso2022jp_blocks::putAsciiRun(p, end, o);
        else
            o = shiftJis ? SORAFUMI_ISA::putJis0208RunShiftJis(*shiftJis, p, end, o)
                         : SORAFUMI_ISA::putJis0208RunUtf8(*utf8, p, end, o);
        // An escape cut by `end` is left unread, with `from` at its ESC.
        if (end - p < 3 || p[0] != 0x1B)
            break;
        const DirectState next = directSwitch(p[1], p[2]);
        if (next == DirectState::Other)
            break;
        // Changes together with `p`, so `state` matches the bytes at `from` on return.
        state = next;
        p += 3;
    }
    from = p;
    return o;
}

}  // namespace mime::SORAFUMI_ISA

SORAFUMI_ISA_END
