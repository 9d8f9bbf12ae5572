// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Lookup tables for the file passes, filled from a decoder's own (virtual)
// per-pair operations: what the classifiers say of every pair of bytes, the
// value of every hex digit, and the Shift JIS output of every pair for a
// given code. The output tables are filled on first use.

#include "decoder/buffer_pool.h"
#include "decoder/byte_io.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDecoder;

enum PairClass : std::uint8_t {
    kNoPair = 0,
    kSJISPair = 1,
    kEUCPair = 2,
    kJISPair = 4,
    kStepMark = 8,  // not a class: the pair starts with ESC or "=", which may begin an escape or soft line break
};

// Tables are indexed by a pair's two bytes read as a little-endian word.
inline unsigned pairIndex(byte a, byte b) { return a | static_cast<unsigned>(b) << 8; }
inline unsigned pairIndex(const byte* p) { return pairIndex(p[0], p[1]); }

// The output bytes of each pair. An entry holds up to three bytes inline
// above its low byte, which gives their count (bits 0..6; 0x7F: a longer
// output, which only an overriding decoder produces, kept in a side list)
// and kLookCloser (bit 7) for the pairs that begin with ESC or "=" and for
// the longer outputs.
class PairConversion {
public:
    static constexpr std::uint32_t kLookCloser = 0x80;

    PairConversion();

    void set(unsigned index, const std::string& bytes);
    void set(unsigned index, const byte* bytes, std::size_t size);
    // The output bytes of a pair.
    std::string bytesOf(unsigned index) const;

    std::uint32_t entry(unsigned index) const { return entries_[index]; }
    // All 65536 entries. Loops that write through byte pointers, which may
    // alias anything, keep this in a local instead of calling entry().
    const std::uint32_t* entries() const { return entries_.data(); }

    // Writes the output of an entry at `o`, which has room for maxLength()
    // bytes; returns the end of what was written.
    byte* put(byte* o, std::uint32_t e) const
    {
        if ((e & kCountBits) == kLong)
            return putLong(o, e);
        const std::uint32_t inlineBytes = e >> 8;
        std::memcpy(o, &inlineBytes, sizeof inlineBytes);  // little-endian: the bytes in order
        return o + (e & kCountBits);
    }

    // put() for an entry without kLookCloser, whose output is always inline.
    static byte* putInline(byte* o, std::uint32_t e)
    {
        const std::uint32_t inlineBytes = e >> 8;
        std::memcpy(o, &inlineBytes, sizeof inlineBytes);
        return o + (e & kCountBits);
    }

    void writeTo(ByteSink& out, byte a, byte b) const
    {
        out.commit(put(out.reserve(maxLength()), entries_[pairIndex(a, b)]));
    }

    // Room that one pair needs, with the slack of put's word-wide store.
    std::size_t maxLength() const { return maxLength_; }
    // True when every output is inline: kLookCloser then marks only the
    // pairs that begin with ESC or "=".
    bool allInline() const { return long_.empty(); }
    // Which of the standard rules' tables this is, where the passes may
    // work its outputs out instead of looking them up: the Shift JIS of JIS
    // pairs (the rows by rules::jisPairToSJIS's arithmetic), or the UTF-8 of
    // a 7-bit mail's JIS pairs (the hiragana and katakana, rows 0x24 and
    // 0x25, as U+3041.. and U+30A1..). None for any other table, of an
    // overriding decoder or of what the passes work nothing out for, which
    // goes through the plain table-driven passes.
    enum class Standard : std::uint8_t { None, ShiftJisOfJis, Utf8OfJis };
    Standard standard() const { return standard_; }
    void markStandard(Standard standard) { standard_ = standard; }

private:
    byte* putLong(byte* o, std::uint32_t entry) const;

    static constexpr std::uint32_t kCountBits = 0x7F;
    static constexpr std::uint32_t kLong = 0x7F;
    buffer_pool::Array<std::uint32_t> entries_;
    std::vector<std::string> long_;
    std::size_t maxLength_ = 4;
    Standard standard_ = Standard::None;
};

class PairTables {
public:
    explicit PairTables(TDecoder& decoder);

    // The PairClass bits of (a, b), with kStepMark.
    std::uint8_t classOf(unsigned index) const { return classes_[index]; }
    std::uint8_t classOf(byte a, byte b) const { return classes_[pairIndex(a, b)]; }
    byte hexValue(byte x) const { return hex_[x]; }
    // All 256 hex values.
    const byte* hexValues() const { return hex_.data(); }
    // The byte that a percent sign followed by the pair `index` gives, in the
    // low byte; kEscapeSplit added when either digit is an equals sign, CR or
    // LF (which the form decoder passes over instead).
    std::uint16_t escape(unsigned index) const { return escapes_[index]; }
    // All 65536 escape entries, for loops that keep them in a local.
    const std::uint16_t* escapes() const { return escapes_.data(); }
    // All 65536 classes, likewise.
    const std::uint8_t* classes() const { return classes_.data(); }
    static constexpr std::uint16_t kEscapeSplit = 0x100;
    // True for a first byte that starts no Shift JIS or EUC-JP pair, whatever
    // follows, and no escape or soft line break.
    bool onlyJISCanFollow(byte first) const { return onlyJIS_[first]; }
    // True when every pair has the classes, and every byte the hex value,
    // of the standard rules (code_rules.h), as those of a decoder that
    // overrides none of its per-pair operations: the passes may then work
    // them out instead of looking them up, and a 7-bit mail can only be JIS.
    // Its table of JIS pairs is standard() where it holds what the rules
    // give.
    bool standardRules() const { return standardRules_; }

    // The output of every pair for a code: a pair of that class (kJISPair or
    // kEUCPair) becomes its Shift JIS character, any other pair (and every
    // pair for kNoPair) stays as it is.
    const PairConversion& output(PairClass code);

    // How a short Shift JIS text is written in UTF-8; nothing when it is not
    // whole characters.
    using Utf8Of = std::function<std::optional<std::string>(std::string_view)>;
    // The output of JIS pairs in UTF-8 for a mail with no 8-bit byte: each
    // 7-bit pair's output(kJISPair) as `utf8Of` writes it, or kNoUtf8 alone
    // where that output is no whole character or takes more than three
    // bytes. Pairs with an 8-bit byte are never looked up there. Built once.
    void buildUtf8Output(const Utf8Of& utf8Of);
    // The table that buildUtf8Output has built; standard() where the JIS
    // table is and it holds the kana as their characters.
    const PairConversion& utf8Output() const { return *utf8Output_; }
    // A byte that UTF-8 never holds.
    static constexpr byte kNoUtf8 = 0xFF;

private:
    std::unique_ptr<PairConversion> build(PairClass code);

    TDecoder& decoder_;
    const bool filledFromRules_;  // from the rules themselves, not the decoder's operations
    bool standardRules_ = true;
    buffer_pool::Array<std::uint8_t> classes_;
    std::array<byte, 256> hex_{};
    std::array<bool, 256> onlyJIS_{};
    buffer_pool::Array<std::uint16_t> escapes_;
    std::array<std::unique_ptr<PairConversion>, 3> outputs_;  // none, EUC, JIS
    std::unique_ptr<PairConversion> utf8Output_;
};
