// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Finding a typed term in a text as the window shows it, in the text's own
// form: Shift JIS bytes (code page 932, read as platform/code_page_932.h
// reads them, a byte that starts no character being a character of its
// own) or UTF-16. No Qt here.
//
// A term matches where the text shows the same characters. With the case to
// be matched every character matches only itself; without it the ASCII
// letters A-Z and a-z match either case as well. Nothing else is folded:
// full-width and half-width forms (Ａ and A, ア and ｱ), full-width letters of
// the other case (Ａ and ａ), hiragana and katakana are different characters.
// A term never matches across a line end.
//
// Matches do not overlap: after one, the next is looked for from its end.
// Offsets count the text's own units (bytes, or UTF-16 code units).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SearchTerm {
    std::u16string text;
    bool matchCase = false;

    bool operator==(const SearchTerm&) const = default;
};

// [start, end) of a text.
struct TextMatch {
    std::uint64_t start = 0;
    std::uint64_t end = 0;

    bool operator==(const TextMatch&) const = default;
};

// Called for each match, left to right; the search goes on while it returns
// true.
using MatchFound = std::function<bool(TextMatch)>;

// The length (1 or 2) of the character that starts at `at` of Shift JIS
// `bytes`, as the code page 932 converter reads it: a lead byte without a
// trail byte that makes a character with it is one of its own.
std::size_t shiftJisCharacterLength(std::string_view bytes, std::size_t at);

// The term in Shift JIS text. Every match has the same length in bytes:
// each character has codes of one length only (several codes for one
// character, as the NEC and IBM rows have, are all double-byte).
class ShiftJisSearch {
public:
    explicit ShiftJisSearch(const SearchTerm& term);

    // False when no text can hold the term: it is empty, holds a line end,
    // or holds a character that no code of code page 932 stands for.
    bool possible() const { return possible_; }
    std::size_t length() const { return length_; }

    // Calls `found` for the matches in `bytes` that start in [from, to).
    // `bytes` begins at the start of a character, and so does `from`.
    // A match lies within `bytes`; whatever follows them in the text should
    // be among them (a byte or more past to + length()) unless the text ends
    // there, so that their last character is read as the text has it.
    // False when `found` asked to stop.
    bool findIn(std::string_view bytes, std::size_t from, std::size_t to, const MatchFound& found) const;

private:
    bool matchesAt(std::string_view bytes, std::size_t at) const;
    // True when a character starts at `at`; `known` is the start of a
    // character at or before it and moves on towards it.
    bool startsCharacter(std::string_view bytes, std::size_t at, std::size_t& known) const;
    bool findEverywhere(std::string_view bytes, std::size_t from, std::size_t to, const MatchFound& found) const;

    std::u16string units_;  // the term's characters, folded unless matchCase_
    bool matchCase_ = false;
    bool possible_ = false;
    std::size_t length_ = 0;
    // The codes of the longest run of the term's characters that each have
    // one code only, folded as the text is (empty when there is none), and
    // where in a match they begin.
    std::string anchor_;
    std::size_t anchorOffset_ = 0;
    mutable std::string folded_;  // the text being searched, folded
};

// The term in UTF-16 text.
class Utf16Search {
public:
    explicit Utf16Search(const SearchTerm& term);

    bool possible() const { return possible_; }
    std::size_t length() const { return units_.size(); }

    // As ShiftJisSearch::findIn, in code units of `text`.
    bool findIn(std::u16string_view text, std::size_t from, std::size_t to, const MatchFound& found) const;

private:
    std::u16string units_;
    bool matchCase_ = false;
    bool possible_ = false;
    mutable std::u16string folded_;
};

// A term, ready for texts of either form.
class TextSearch {
public:
    explicit TextSearch(SearchTerm term = {});

    const SearchTerm& term() const { return term_; }
    const ShiftJisSearch& shiftJis() const { return shiftJis_; }
    const Utf16Search& utf16() const { return utf16_; }

private:
    SearchTerm term_;
    ShiftJisSearch shiftJis_;
    Utf16Search utf16_;
};
