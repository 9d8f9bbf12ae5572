// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/text_search.h"

#include "platform/code_page_932.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

namespace cp932 = platform::cp932;

bool isLineEnd(char16_t unit) { return unit == u'\n' || unit == u'\r'; }

char16_t foldCase(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit; }

std::u16string folded(std::u16string text)
{
    for (char16_t& unit : text)
        unit = foldCase(unit);
    return text;
}

// The codes that stand for one character.
struct Codes {
    std::uint16_t first = 0;  // one byte, or lead << 8 | trail
    std::uint8_t length = 0;  // 0: there is none
    bool several = false;     // more than one code, or a byte whose meaning depends on the next
};

const std::array<Codes, 0x10000>& codesOfUnits()
{
    static const auto table = [] {
        auto codes = std::make_unique<std::array<Codes, 0x10000>>();
        const auto add = [&codes](char16_t unit, std::uint16_t code, std::uint8_t length) {
            Codes& c = (*codes)[unit];
            if (c.length != 0) {
                c.several = true;
                return;
            }
            c.first = code;
            c.length = length;
        };
        for (unsigned b = 0; b <= 0xFF; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const char16_t unit = cp932::singleByte(byte);
            if (unit != cp932::kNoCharacter)
                add(unit, static_cast<std::uint16_t>(b), 1);
            // A byte that starts no character stands for itself; a lead byte
            // does so only where no trail byte follows it.
            add(cp932::escapeOf(byte), static_cast<std::uint16_t>(b), 1);
            (*codes)[cp932::escapeOf(byte)].several = true;
            if (!cp932::isLeadByte(byte))
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const char16_t pair = cp932::doubleByte(byte, static_cast<unsigned char>(trail));
                if (pair != cp932::kNoCharacter)
                    add(pair, static_cast<std::uint16_t>(b << 8 | trail), 2);
            }
        }
        return *codes;
    }();
    return table;
}

// A-Z to a-z for every byte, trail bytes included; a match found in bytes
// folded so is checked on the bytes themselves. Written so that the
// compiler makes it a vector loop.
void foldBytes(std::string_view bytes, std::string& out)
{
    out.resize(bytes.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    auto* folded = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = in[i];
        folded[i] = static_cast<unsigned char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
    }
}

struct Character {
    char16_t unit;
    std::size_t length;
};

// The character at `at` as the code page 932 converter reads it.
Character characterAt(std::string_view bytes, std::size_t at)
{
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (!cp932::isLeadByte(b)) {
        const char16_t unit = cp932::singleByte(b);
        return {unit == cp932::kNoCharacter ? cp932::escapeOf(b) : unit, 1};
    }
    const char16_t pair = at + 1 < bytes.size() ? cp932::doubleByte(b, static_cast<unsigned char>(bytes[at + 1]))
                                                : cp932::kNoCharacter;
    return pair == cp932::kNoCharacter ? Character{cp932::escapeOf(b), 1} : Character{pair, 2};
}

void appendCode(std::string& bytes, const Codes& codes)
{
    if (codes.length == 2)
        bytes += static_cast<char>(codes.first >> 8);
    bytes += static_cast<char>(codes.first & 0xFF);
}

}  // namespace

// ---- Shift JIS ----

std::size_t shiftJisCharacterLength(std::string_view bytes, std::size_t at) { return characterAt(bytes, at).length; }

ShiftJisSearch::ShiftJisSearch(const SearchTerm& term)
    : units_(term.matchCase ? term.text : folded(term.text)), matchCase_(term.matchCase)
{
    const auto& codes = codesOfUnits();
    possible_ = !units_.empty();
    std::size_t runStart = 0;
    std::size_t bestStart = 0;
    std::size_t bestLength = 0;
    std::size_t bestOffset = 0;
    std::size_t runOffset = 0;
    for (std::size_t i = 0; i < units_.size() && possible_; ++i) {
        const Codes& c = codes[units_[i]];
        possible_ = c.length != 0 && !isLineEnd(units_[i]);
        if (c.several) {
            runStart = i + 1;
            runOffset = length_ + c.length;
        } else if (i + 1 - runStart > bestLength) {
            bestStart = runStart;
            bestLength = i + 1 - runStart;
            bestOffset = runOffset;
        }
        length_ += c.length;
    }
    if (!possible_)
        return;
    for (std::size_t i = bestStart; i < bestStart + bestLength; ++i)
        appendCode(anchor_, codes[units_[i]]);
    if (!matchCase_)
        foldBytes(std::string(anchor_), anchor_);
    anchorOffset_ = bestOffset;
}

bool ShiftJisSearch::findIn(std::string_view bytes, std::size_t from, std::size_t to, const MatchFound& found) const
{
    if (!possible_)
        return true;
    if (anchor_.empty())
        return findEverywhere(bytes, from, to, found);
    std::string_view haystack = bytes;
    if (!matchCase_) {
        foldBytes(bytes, folded_);
        haystack = folded_;
    }
    std::size_t known = from;
    for (std::size_t at = from; at < to;) {
        const std::size_t searchFrom = at + anchorOffset_;
        if (searchFrom + anchor_.size() > haystack.size())
            break;
        const void* hit = ::memmem(haystack.data() + searchFrom, haystack.size() - searchFrom, anchor_.data(), anchor_.size());
        if (!hit)
            break;
        const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data()) - anchorOffset_;
        if (start >= to)
            break;
        if (start + length_ <= bytes.size() && startsCharacter(bytes, start, known) && matchesAt(bytes, start)) {
            if (!found({start, start + length_}))
                return false;
            at = start + length_;
            known = at;
        } else {
            at = start + 1;
        }
    }
    return true;
}

// A term whose every character has several codes is compared at the start
// of each character.
bool ShiftJisSearch::findEverywhere(std::string_view bytes, std::size_t from, std::size_t to, const MatchFound& found) const
{
    for (std::size_t at = from; at < to && at < bytes.size();) {
        if (at + length_ <= bytes.size() && matchesAt(bytes, at)) {
            if (!found({at, at + length_}))
                return false;
            at += length_;
        } else {
            at += characterAt(bytes, at).length;
        }
    }
    return true;
}

bool ShiftJisSearch::matchesAt(std::string_view bytes, std::size_t at) const
{
    for (const char16_t unit : units_) {
        if (at >= bytes.size())
            return false;
        const Character c = characterAt(bytes, at);
        if ((matchCase_ ? c.unit : foldCase(c.unit)) != unit)
            return false;
        at += c.length;
    }
    return true;
}

// A byte below 0x40 is never part of a double-byte character, so one
// after it starts a character; from there the characters are counted up to
// `at`.
bool ShiftJisSearch::startsCharacter(std::string_view bytes, std::size_t at, std::size_t& known) const
{
    std::size_t walk = known;
    for (std::size_t i = at; i > known; --i) {
        if (static_cast<unsigned char>(bytes[i - 1]) < 0x40) {
            walk = i;
            break;
        }
    }
    std::size_t before = walk;
    while (walk < at) {
        before = walk;
        walk += characterAt(bytes, walk).length;
    }
    known = walk == at ? at : before;
    return walk == at;
}

// ---- UTF-16 ----

Utf16Search::Utf16Search(const SearchTerm& term)
    : units_(term.matchCase ? term.text : folded(term.text)), matchCase_(term.matchCase)
{
    possible_ = !units_.empty() && units_.find_first_of(u"\r\n") == std::u16string::npos;
}

bool Utf16Search::findIn(std::u16string_view text, std::size_t from, std::size_t to, const MatchFound& found) const
{
    if (!possible_)
        return true;
    std::u16string_view haystack = text;
    if (!matchCase_) {
        folded_.assign(text);
        for (char16_t& unit : folded_)
            unit = foldCase(unit);
        haystack = folded_;
    }
    for (std::size_t at = from; at < to;) {
        const std::size_t start = haystack.find(units_, at);
        if (start == std::u16string_view::npos || start >= to)
            break;
        if (!found({start, start + units_.size()}))
            return false;
        at = start + units_.size();
    }
    return true;
}

// ---- Either ----

TextSearch::TextSearch(SearchTerm term) : term_(std::move(term)), shiftJis_(term_), utf16_(term_) {}
