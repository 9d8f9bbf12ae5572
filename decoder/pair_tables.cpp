// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/pair_tables.h"

#include "decoder/code_rules.h"
#include "decoder/tdecoder.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <typeinfo>

namespace {

// Fills the lookup tables that replace per-pair calls during decoding. The PairTables constructor
// first takes the hex values and the classes of all 65536 byte pairs, from the rules directly or
// through the decoder's virtual operations, then derives the first-byte and escape tables from
// them. Conversion tables follow on demand: output() builds one per code, and buildUtf8Output()
// starts from the JIS one. A single difference from the standard rules drops the standard mark,
// which lets the passes compute outputs instead of looking them up.
bool startsStep(unsigned index)
{
    const unsigned first = index & 0xFF;
    return first == 0x1B || first == '=';
}

std::uint8_t standardClass(byte a, byte b)
{
    return static_cast<std::uint8_t>((rules::isSJISPair(a, b) ? kSJISPair : 0) | (rules::isEUCPair(a, b) ? kEUCPair : 0) |
                                     (rules::isJISPair(a, b) ? kJISPair : 0));
}

// Whether the kana pairs of `table` have the UTF-8 of their characters:
// hiragana 0x2421.. U+3041.., katakana 0x2521.. U+30A1...
bool kanaConvertAsUnicode(const PairConversion& table)
{
    // The last cells are the limits that Utf8Pairs::takes uses when it computes kana without a
    // lookup, so both places must change together. Cell 0x73 of row 0x24 is checked against U+3041
    // + 0x52 = U+3093.
    const struct {
        byte row, lastCell;
        unsigned firstCharacter;
    } kRows[] = {{0x24, 0x73, 0x3041}, {0x25, 0x76, 0x30A1}};
    for (const auto& row : kRows) {
        for (byte cell = 0x21; cell <= row.lastCell; ++cell) {
            std::string utf8;
            platform::utf8::append(utf8, row.firstCharacter + cell - 0x21);
            if (table.bytesOf(pairIndex(row.row, cell)) != utf8)
                return false;
        }
    }
    return true;
}

// A decoder of exactly this class keeps the standard rules: its tables are
// filled from them at once instead of by a call per pair.
bool keepsStandardRules(const TDecoder& decoder) { return typeid(decoder) == typeid(TDecoder); }

// The Shift JIS bytes of a pair of `code` under the standard rules, as
// InternalToSJIS writes the unit that the pair stands for; returns their
// count.
int standardSJISOf(PairClass code, byte x, byte y, byte out[2])
{
    byte unit[2] = {x, y};
    if (code == kEUCPair)
        rules::eucPairToInternal(x, y, unit);
    return rules::unitToSJIS(unit[0], unit[1], out);
}

}  // namespace

PairConversion::PairConversion() : entries_(65536)
{
    // Pair 1B 24 has index 0x241B and gets the entry 0x241B82: count 2 with the mark 0x80, then
    // the two bytes.
    for (std::uint32_t i = 0; i < 65536; ++i)  // each pair as it is: the index holds its bytes in order
        entries_[i] = 2 | i << 8 | (startsStep(i) ? kLookCloser : 0);
}

void PairConversion::set(unsigned index, const std::string& bytes)
{
    set(index, reinterpret_cast<const byte*>(bytes.data()), bytes.size());
}

void PairConversion::set(unsigned index, const byte* bytes, std::size_t size)
{
    const std::uint32_t mark = startsStep(index) ? kLookCloser : 0;
    if (size <= 3) {
        // Byte i goes to bit 8 * (i + 1), so the output 82 A0 becomes 0xA08202. A size of zero
        // leaves an entry that writes nothing.
        std::uint32_t e = static_cast<std::uint32_t>(size) | mark;
        for (std::size_t i = 0; i < size; ++i)
            e |= static_cast<std::uint32_t>(bytes[i]) << (8 * (i + 1));
        entries_[index] = e;
        return;
    }
    // The position in long_ is taken before the push, so it names the new string; kLookCloser
    // keeps long outputs away from putInline.
    entries_[index] = kLong | kLookCloser | static_cast<std::uint32_t>(long_.size()) << 8;
    long_.emplace_back(reinterpret_cast<const char*>(bytes), size);
    // putLong copies without a bound of its own, so maxLength_ must cover the longest string. It
    // never falls below 4, the width of put's store.
    maxLength_ = std::max(maxLength_, size);
}

std::string PairConversion::bytesOf(unsigned index) const
{
    const std::uint32_t e = entries_[index];
    if ((e & kCountBits) == kLong)
        return long_[e >> 8];
    std::string bytes;
    for (std::uint32_t i = 0; i < (e & kCountBits); ++i)
        bytes += static_cast<char>(e >> (8 * (i + 1)));
    return bytes;
}

byte* PairConversion::putLong(byte* o, std::uint32_t entry) const
{
    const std::string& bytes = long_[entry >> 8];
    std::memcpy(o, bytes.data(), bytes.size());
    return o + bytes.size();
}

// The exact class is tested with typeid, so the decoder must be fully constructed by now. A
// derived class is asked pair by pair, even if it overrides nothing.
PairTables::PairTables(TDecoder& decoder)
    : decoder_(decoder), filledFromRules_(keepsStandardRules(decoder)), classes_(65536), escapes_(65536)
{
    for (unsigned a = 0; a < 256; ++a) {
        const byte x = static_cast<byte>(a);
        hex_[a] = filledFromRules_ ? rules::hexDigitValue(x) : static_cast<byte>(decoder.HexDigitValue(x));
        standardRules_ &= hex_[a] == rules::hexDigitValue(x);
        for (unsigned b = 0; b < 256; ++b) {
            const byte y = static_cast<byte>(b);
            const unsigned index = pairIndex(x, y);
            const std::uint8_t standard = standardClass(x, y);
            const std::uint8_t pairClass =
                filledFromRules_ ? standard
                                 : static_cast<std::uint8_t>((decoder.IsSJISPair(x, y) ? kSJISPair : 0) |
                                                             (decoder.IsEUCPair(x, y) ? kEUCPair : 0) |
                                                             (decoder.IsJISPair(x, y) ? kJISPair : 0));
            classes_[index] = static_cast<std::uint8_t>(pairClass | (startsStep(index) ? kStepMark : 0));
            standardRules_ &= pairClass == standard;
        }
    }
    for (unsigned a = 0; a < 256; ++a) {
        bool only = true;
        // Needs classes_ complete, and stops at the first second byte that rules this first byte
        // out.
        for (unsigned b = 0; b < 256 && only; ++b)
            only = !(classes_[pairIndex(static_cast<byte>(a), static_cast<byte>(b))] & (kSJISPair | kEUCPair | kStepMark));
        onlyJIS_[a] = only;
    }
    auto passedOver = [](unsigned b) { return b == '=' || b == '\r' || b == '\n'; };
    for (unsigned i = 0; i < 65536; ++i) {
        const unsigned first = i & 0xFF, second = i >> 8;
        // Digits valued 4 and 1 give 4 * 16 + 1 = 0x41. The mask keeps larger hex values from
        // spilling into the kEscapeSplit bit.
        escapes_[i] = static_cast<std::uint16_t>(((hex_[first] * 16 + hex_[second]) & 0xFF) |
                                                 (passedOver(first) || passedOver(second) ? kEscapeSplit : 0));
    }
}

void PairTables::buildUtf8Output(const Utf8Of& utf8Of)
{
    if (utf8Output_)
        return;
    const PairConversion& jis = output(kJISPair);
    auto table = std::make_unique<PairConversion>();
    for (byte a = 0; a < 0x80; ++a) {
        for (byte b = 0; b < 0x80; ++b) {
            const unsigned i = pairIndex(a, b);
            const std::optional<std::string> utf8 = utf8Of(jis.bytesOf(i));
            table->set(i, utf8 && utf8->size() <= 3 ? *utf8 : std::string(1, static_cast<char>(kNoUtf8)));
        }
    }
    // Both tests are needed: the first vouches for the JIS table, the second for what utf8Of made
    // of the kana, which the passes then compute.
    if (jis.standard() == PairConversion::Standard::ShiftJisOfJis && kanaConvertAsUnicode(*table))
        table->markStandard(PairConversion::Standard::Utf8OfJis);
    utf8Output_ = std::move(table);
}

const PairConversion& PairTables::output(PairClass code)
{
    auto& slot = outputs_[code == kEUCPair ? 1 : code == kJISPair ? 2 : 0];
    if (!slot)
        slot = build(code);
    // The reference stays valid as long as this object, because a filled slot is never replaced.
    return *slot;
}

std::unique_ptr<PairConversion> PairTables::build(PairClass code)
{
    auto table = std::make_unique<PairConversion>();
    if (code != kEUCPair && code != kJISPair)
        return table;
    // An EUC table is never marked, as the mark describes JIS pairs alone.
    bool standard = standardRules_ && code == kJISPair;
    std::string pair(2, '\0'), internal, sjis;
    for (unsigned i = 0; i < 65536; ++i) {
        if (!(classes_[i] & code))
            continue;
        byte bytes[2];
        // Worked out for a derived decoder too, as the measure that its own output is compared
        // with below.
        const int count = standardSJISOf(code, static_cast<byte>(i & 0xFF), static_cast<byte>(i >> 8), bytes);
        if (filledFromRules_) {
            table->set(i, bytes, static_cast<std::size_t>(count));
            continue;
        }
        pair[0] = static_cast<char>(i & 0xFF);
        pair[1] = static_cast<char>(i >> 8);
        if (code == kEUCPair) {
            decoder_.EUCToInternal(pair, internal);
            decoder_.InternalToSJIS(internal, sjis);
        } else {
            decoder_.InternalToSJIS(pair, sjis);
        }
        table->set(i, sjis);
        standard &= sjis == std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    }
    if (standard)
        table->markStandard(PairConversion::Standard::ShiftJisOfJis);
    return table;
}
