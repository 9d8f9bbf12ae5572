// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/line_ends.h"

#include "cli/fd_writer.h"
#include "decoder/simd/text_kernels.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kSlack = 64;  // what a vector store may write past the bytes kept
// Bytes converted per reservation of the writer: what ends past a unit of
// the file is carried into the writer's next buffer, a piece at most.
constexpr std::size_t kPiece = 32 * 1024;

}  // namespace

char* CrLfToLf::convert(const char* p, const char* end, char* out)
{
    if (p == end)
        return out;
    if (heldCr_) {
        heldCr_ = false;
        if (*p != '\n')
            *out++ = '\r';
    }
    p = simd::dropCrBeforeLf(p, end, out);  // where the level has windows for it
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        const char* stop = cr ? cr : end;
        std::memcpy(out, p, static_cast<std::size_t>(stop - p));
        out += stop - p;
        if (!cr)
            break;
        if (cr + 1 == end) {
            heldCr_ = true;  // its LF, if any, comes with the next piece
            break;
        }
        if (cr[1] != '\n')
            *out++ = '\r';
        p = cr + 1;
    }
    return out;
}

char* CrLfToLf::finish(char* out)
{
    if (heldCr_)
        *out++ = '\r';
    heldCr_ = false;
    return out;
}

void LfWriter::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const std::size_t piece = std::min(size, kPiece);
        out_.commit(lineEnds_.convert(data, data + piece, out_.reserve(piece + kSlack)));
        data += piece;
        size -= piece;
    }
}

void LfWriter::finish() { out_.commit(lineEnds_.finish(out_.reserve(1))); }
