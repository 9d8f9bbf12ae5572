// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/jis_characters.h"

#include "decoder/code_rules.h"
#include "mime/direct_text.h"
#include "mime/shift_jis_encoder.h"
#include "platform/code_page_932.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iconv.h>

namespace mime {
namespace {


// JIS X 0212 characters by (row - 0x21) * 94 + (cell - 0x21); 0 for none.
const std::array<char32_t, 94 * 94>& jis0212Table()
{
    static const auto table = [] {
        std::array<char32_t, 94 * 94> t{};
        iconv_t cd = ::iconv_open("UTF-32LE", "EUC-JP");
        // Without the converter the table stays all zero, and each JIS X 0212 character comes out
        // as U+FFFD.
        if (cd == reinterpret_cast<iconv_t>(-1))
            return t;
        for (int i = 0; i < 94 * 94; ++i) {
            // 0x8F selects code set 3 in EUC-JP. For i = 1410 the row is 1410 / 94 = 15 and the
            // cell 0, giving 0x8F 0xB0 0xA1.
            char in[3] = {'\x8F', static_cast<char>(0xA1 + i / 94), static_cast<char>(0xA1 + i % 94)};
            unsigned char out[8];
            char* inPtr = in;
            char* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 3, outLeft = sizeof out;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Exactly four of the eight bytes must be written: one UTF-32 character. Otherwise the
            // entry stays 0.
            if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 4)
                t[static_cast<std::size_t>(i)] = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
        }
        ::iconv_close(cd);
        return t;
    }();
    return table;
}

// Converts the leading JIS X 0208 pairs of `s` a step of pairs at a time
// through `put` (a putJis0208Run... form, which writes at most
// kBytesPerPairByte bytes for each byte it reads, and sixteen more) and
// appends them to `out`; returns how many bytes of `s` they were.
template <std::size_t kBytesPerPairByte, class Put>
std::size_t appendPairsInSteps(std::string_view s, std::string& out, Put put)
{
    constexpr std::size_t kStep = 1024;
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    const auto begin = p;
    const auto end = p + (s.size() & ~std::size_t{1});
    char step[kBytesPerPairByte * kStep + 16];
    while (p < end) {
        const auto stop = p + std::min<std::size_t>(kStep, static_cast<std::size_t>(end - p));
        const char* o = put(p, stop, step);
        out.append(step, static_cast<std::size_t>(o - step));
        if (p != stop)
            break;
    }
    return static_cast<std::size_t>(p - begin);
}

}  // namespace

void appendJis0208(unsigned char c1, unsigned char c2, std::string& out)
{
    unsigned char sjis[2];
    rules::jisPairToSJIS(c1, c2, sjis);
    const char16_t c = platform::cp932::doubleByte(sjis[0], sjis[1]);
    if (c != platform::cp932::kNoCharacter) {
        appendUtf8(c, out);
        return;
    }
    // As code page 932 reads such bytes: the lead byte escaped, the trail
    // byte read afresh (a trail byte below 0x80 is a character of its own).
    appendUtf8(platform::cp932::escapeOf(sjis[0]), out);
    appendUtf8(sjis[1] < 0x80 ? sjis[1] : platform::cp932::escapeOf(sjis[1]), out);
}

const Jis0208Utf8& jis0208Utf8Table()
{
    static const auto table = [] {
        Jis0208Utf8 t{};
        for (int i = 0; i < 94 * 94; ++i) {
            std::string utf8;
            appendJis0208(static_cast<unsigned char>(0x21 + i / 94), static_cast<unsigned char>(0x21 + i % 94), utf8);
            Utf8Bytes& entry = t[static_cast<std::size_t>(i)];
            std::copy(utf8.begin(), utf8.end(), entry.bytes);
            entry.length = static_cast<unsigned char>(utf8.size());
        }
        return t;
    }();
    return table;
}

std::size_t appendJis0208Run(std::string_view s, std::string& out)
{
    return appendPairsInSteps<3>(s, out, [](const unsigned char*& p, const unsigned char* stop, char* o) {
        return putJis0208RunUtf8(jis0208Utf8Table(), p, stop, o);
    });
}

const Jis0208ShiftJis& jis0208ShiftJisTable()
{
    static const auto table = [] {
        Jis0208ShiftJis t{};
        const auto& utf8 = jis0208Utf8Table();
        for (std::size_t i = 0; i < t.size(); ++i) {
            std::string sjis;
            appendShiftJis(std::string_view(utf8[i].bytes, utf8[i].length), sjis);
            if (sjis.size() != 2)
                std::abort();  // code page 932 would have changed its nature
            std::copy(sjis.begin(), sjis.end(), t[i].begin());
        }
        return t;
    }();
    return table;
}

std::size_t appendJis0208RunShiftJis(std::string_view s, std::string& out)
{
    return appendPairsInSteps<1>(s, out, [](const unsigned char*& p, const unsigned char* stop, char* o) {
        return putJis0208RunShiftJis(jis0208ShiftJisTable(), p, stop, o);
    });
}

void appendJis0212(unsigned char c1, unsigned char c2, std::string& out)
{
    // No range check here: both bytes must be 0x21..0x7E, or the index leaves the table. 0x7E 0x7E
    // gives 93 * 94 + 93 = 8835, the last entry.
    const char32_t c = jis0212Table()[static_cast<std::size_t>((c1 - 0x21) * 94 + (c2 - 0x21))];
    if (c)
        appendUtf8(c, out);
    else
        appendReplacement(out);
}

void appendHalfWidthKana(unsigned char code, std::string& out)
{
    appendUtf8(platform::cp932::singleByte(static_cast<unsigned char>(code | 0x80)), out);
}

}  // namespace mime
