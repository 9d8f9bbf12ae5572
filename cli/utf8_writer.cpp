// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/utf8_writer.h"

#include "cli/fd_writer.h"
#include "decoder/simd/bit_tricks.h"
#include "decoder/simd/text_kernels.h"
#include "platform/code_page_932.h"
#include "platform/text/utf8.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

namespace cp932 = platform::cp932;

// A UTF-8 sequence packed for one 4-byte store: in memory order its three
// bytes, then its length; 0 for none.
using Packed = std::uint32_t;
constexpr int kLengthShift = std::endian::native == std::endian::little ? 24 : 0;

Packed pack(char16_t u)
{
    char b[4] = {};
    b[3] = static_cast<char>(platform::utf8::encode(u, b));  // a character of the BMP: at most three bytes
    Packed packed;
    std::memcpy(&packed, b, 4);
    return packed;
}

struct Tables {
    // [lead][trail], 0 where the pair is undefined; then, at 256 * 256 +
    // byte, the character of a byte of its own, 0 for a lead byte
    // (the layout of simd::shiftJisToUtf8).
    std::unique_ptr<Packed[]> pair;
    Packed* const single;
    Packed replacement = pack(0xFFFD);

    Tables() : pair(std::make_unique<Packed[]>(256 * 256 + 256)), single(&pair[256 * 256])
    {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            if (cp932::isLeadByte(byte)) {
                for (int t = 0; t < 256; ++t) {
                    const char16_t u = cp932::doubleByte(byte, static_cast<unsigned char>(t));
                    if (u != cp932::kNoCharacter)
                        pair[b * 256 + t] = pack(u);
                }
                continue;
            }
            const char16_t u = cp932::singleByte(byte);
            single[b] = u == cp932::kNoCharacter ? replacement : pack(u);
        }
    }
};

const Tables& tables()
{
    static const Tables built;
    return built;
}

char* put(char* out, Packed packed)
{
    std::memcpy(out, &packed, 4);  // one byte past the sequence may be written; reserve() leaves room
    return out + ((packed >> kLengthShift) & 0xFF);
}

constexpr std::size_t kBlock = 64 * 1024;  // input bytes per reservation (at most 3 output bytes each)
constexpr std::size_t kSlack = 64;         // what a vector store may write past the sequences
constexpr std::ptrdiff_t kScalarStretch = 64;  // converted a character at a time before the vectors go on

}  // namespace

void Utf8Writer::write(const char* data, std::size_t size)
{
    auto p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    while (p < end) {
        if (heldLead_ >= 0) {
            // The lead byte that ended the last block, with its trail.
            const unsigned char pairBytes[2] = {static_cast<unsigned char>(heldLead_), *p++};
            heldLead_ = -1;
            if (lfLineEnds_)
                convert<true>(pairBytes, pairBytes + 2);
            else
                convert<false>(pairBytes, pairBytes + 2);
            continue;
        }
        if (heldCr_)
            putHeldCr(*p == '\n');
        const unsigned char* stop = end - p > static_cast<std::ptrdiff_t>(kBlock) ? p + kBlock : end;
        if (lfLineEnds_)
            convert<true>(p, stop);
        else
            convert<false>(p, stop);
        p = stop;
    }
}

void Utf8Writer::putHeldCr(bool beforeLf)
{
    heldCr_ = false;
    if (beforeLf)
        return;  // CR LF: the LF alone is written
    char* out = out_.reserve(1);
    *out = '\r';
    out_.commit(out + 1);
}

template <bool kDropCr>
void Utf8Writer::convert(const unsigned char* p, const unsigned char* end)
{
    const Tables& t = tables();
    char* out = out_.reserve(static_cast<std::size_t>(end - p) * 3 + kSlack);
    if (simd::windowsRun()) {
        // A window that the vectors leave (a pair without a character) is
        // converted a character at a time, then they go on.
        while (end - p >= 65) {
            p = simd::shiftJisToUtf8(p, end, out, t.pair.get(), kDropCr);
            p = convertCharacters<kDropCr>(p, end - p > kScalarStretch ? p + kScalarStretch : end, end, out);
        }
    }
    convertCharacters<kDropCr>(p, end, end, out);
    out_.commit(out);
}

template <bool kDropCr>
const unsigned char* Utf8Writer::convertCharacters(const unsigned char* p, const unsigned char* stop,
                                                   const unsigned char* end, char*& out)
{
    const Tables& t = tables();
    while (p < stop) {
        // Runs of ASCII eight bytes at a time (without a CR where CRs may
        // be left out).
        while (stop - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & bits::kByteTops) || (kDropCr && bits::hasByte(word, '\r')))
                break;
            std::memcpy(out, p, 8);
            out += 8;
            p += 8;
        }
        if (p >= stop)
            break;
        const unsigned char b = *p;
        if (kDropCr && b == '\r') {
            if (p + 1 == end)
                heldCr_ = true;  // its LF, if any, comes with the next write
            else if (p[1] != '\n')
                *out++ = '\r';
            ++p;
        } else if (const Packed single = t.single[b]) {
            out = put(out, single);
            ++p;
        } else if (p + 1 == end) {
            heldLead_ = b;  // its trail byte comes with the next write
            ++p;
        } else if (const Packed pair = t.pair[b * 256 + p[1]]) {
            out = put(out, pair);
            p += 2;
            // A run of characters of two bytes: a pair that has a character
            // is one look-up away; anything else goes the long way above.
            while (stop - p >= 4) {
                const Packed first = t.pair[p[0] * 256 + p[1]];
                const Packed second = t.pair[p[2] * 256 + p[3]];
                if (!first || !second)
                    break;
                out = put(put(out, first), second);
                p += 4;
            }
            while (stop - p >= 2) {
                const Packed next = t.pair[p[0] * 256 + p[1]];
                if (!next)
                    break;
                out = put(out, next);
                p += 2;
            }
        } else {
            out = put(out, t.replacement);
            ++p;
        }
    }
    return p;
}

void Utf8Writer::finish()
{
    if (heldCr_)
        putHeldCr(false);
    if (heldLead_ < 0)
        return;
    heldLead_ = -1;
    char* out = out_.reserve(4);
    out_.commit(put(out, tables().replacement));
}

std::optional<std::string> utf8OfShiftJis(std::string_view bytes)
{
    std::string utf8;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t u;
        if (cp932::isLeadByte(b)) {
            if (i + 1 == bytes.size())
                return std::nullopt;
            u = cp932::doubleByte(b, static_cast<unsigned char>(bytes[++i]));
        } else {
            u = cp932::singleByte(b);
        }
        if (u == cp932::kNoCharacter)
            return std::nullopt;
        platform::utf8::append(utf8, u);
    }
    return utf8;
}
