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
    // True when every pair of a plain JIS row (jis_blocks::plainRow) is
    // converted as jis_blocks converts it, as the standard rules do.
    bool convertsPlainRowsAsJIS() const { return plainRowsAsJIS_; }
    void markPlainRowsAsJIS() { plainRowsAsJIS_ = true; }
    // True when every pair whose first byte is "=" is converted by the same
    // arithmetic (and marked kLookCloser, for a soft line break).
    bool convertsEqualsRowAsJIS() const { return equalsRowAsJIS_; }
    void markEqualsRowAsJIS() { equalsRowAsJIS_ = true; }
    // True for a table whose outputs are mostly three bytes long (UTF-8), so
    // that a block of pairs is best tried as three bytes each (utf8_blocks).
    bool mostlyThreeBytes() const { return mostlyThreeBytes_; }
    void markMostlyThreeBytes() { mostlyThreeBytes_ = true; }
    // True when the hiragana and katakana pairs (rows 0x24 and 0x25, cells
    // 0x21..0x73 and 0x21..0x76) have the UTF-8 of U+3041.. and U+30A1..,
    // as in the UTF-8 of the standard rules (mail_utf8_windows.h).
    bool convertsKanaAsUnicode() const { return kanaAsUnicode_; }
    void markKanaAsUnicode() { kanaAsUnicode_ = true; }

private:
    byte* putLong(byte* o, std::uint32_t entry) const;

    static constexpr std::uint32_t kCountBits = 0x7F;
    static constexpr std::uint32_t kLong = 0x7F;
    buffer_pool::Array<std::uint32_t> entries_;
    std::vector<std::string> long_;
    std::size_t maxLength_ = 4;
    bool plainRowsAsJIS_ = false;
    bool equalsRowAsJIS_ = false;
    bool mostlyThreeBytes_ = false;
    bool kanaAsUnicode_ = false;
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
    // True when every 7-bit first byte but ESC and "=" is such a byte, as
    // with the standard rules: a word-wide scan can then step over them.
    bool onlyJISBelow0x80() const { return onlyJISBelow0x80_; }
    // True when no pair whose first byte is 7-bit is a Shift JIS or EUC-JP
    // pair, as with the standard rules.
    bool sjisAndEUCNeed8BitFirst() const { return sjisAndEUCNeed8BitFirst_; }
    // True when every pair has the classes of the standard rules, which
    // class_blocks computes without the table.
    bool standardClasses() const { return standardClasses_; }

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
    // The table that buildUtf8Output has built.
    const PairConversion& utf8Output() const { return *utf8Output_; }
    // A byte that UTF-8 never holds.
    static constexpr byte kNoUtf8 = 0xFF;

private:
    std::unique_ptr<PairConversion> build(PairClass code);

    TDecoder& decoder_;
    const bool standardRules_;  // filled from the rules themselves, not the decoder's operations
    buffer_pool::Array<std::uint8_t> classes_;
    std::array<byte, 256> hex_{};
    std::array<bool, 256> onlyJIS_{};
    bool onlyJISBelow0x80_ = true;
    bool sjisAndEUCNeed8BitFirst_ = true;
    bool standardClasses_ = true;
    buffer_pool::Array<std::uint16_t> escapes_;
    std::array<std::unique_ptr<PairConversion>, 3> outputs_;  // none, EUC, JIS
    std::unique_ptr<PairConversion> utf8Output_;
};
