// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Finding a term in Shift JIS bytes and in UTF-16 as the window shows the
// text: characters as typed, the case of ASCII letters alone folded, and
// never a match that starts inside a double-byte character.

#include "mainwindow/text_search.h"
#include "platform/code_page_932.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cp932 = platform::cp932;

std::string sjis(std::u16string_view text) { return cp932::fromUtf16(text, "?"); }

std::vector<TextMatch> allIn(std::string_view bytes, const SearchTerm& term)
{
    std::vector<TextMatch> matches;
    ShiftJisSearch(term).findIn(bytes, 0, bytes.size(), [&matches](TextMatch match) {
        matches.push_back(match);
        return true;
    });
    return matches;
}

std::vector<TextMatch> allIn(std::u16string_view text, const SearchTerm& term)
{
    std::vector<TextMatch> matches;
    Utf16Search(term).findIn(text, 0, text.size(), [&matches](TextMatch match) {
        matches.push_back(match);
        return true;
    });
    return matches;
}

std::string shown(const std::vector<TextMatch>& matches)
{
    std::ostringstream text;
    for (const TextMatch& m : matches)
        text << '[' << m.start << ',' << m.end << ')';
    return text.str();
}

TEST(ShiftJisSearch, FindsCharactersAsTheTextShowsThem)
{
    const struct {
        const char* what;
        std::string text;
        std::u16string term;
        bool matchCase;
        std::string expected;
    } cases[] = {
        {"ASCII, twice", "abc abc", u"abc", true, "[0,3)[4,7)"},
        {"either case without the check", "ABC abc aBc", u"abc", false, "[0,3)[4,7)[8,11)"},
        {"one case with it", "ABC abc aBc", u"abc", true, "[4,7)"},
        {"a term typed in capitals", "ABC abc", u"ABC", false, "[0,3)[4,7)"},
        {"matches do not overlap", "aaaaa", u"aa", true, "[0,2)[2,4)"},
        {"Japanese among ASCII", sjis(u"今日は、こんにちは。こんにちは"), u"こんにちは", true, "[8,18)[20,30)"},
        // 表 is 0x95 0x5C: its trail byte is a backslash.
        {"a backslash that is a trail byte", sjis(u"表\\"), u"\\", true, "[2,3)"},
        // ア is 0x83 0x41, ソ 0x83 0x5C: trail bytes that are ASCII letters.
        {"a letter that is a trail byte", sjis(u"アA"), u"A", true, "[2,3)"},
        {"a folded letter that is a trail byte", sjis(u"アa"), u"a", false, "[2,3)"},
        // ャ is 0x83 0x83: with the A after it, its trail byte and the A look
        // like ア.
        {"a trail byte and the letter after it", sjis(u"ャA"), u"ア", true, ""},
        {"a double-byte character after one with a backslash", sjis(u"ソア"), u"ア", true, "[2,4)"},
        {"full-width and half-width katakana", sjis(u"ｱアｱ"), u"ア", true, "[1,3)"},
        {"half-width katakana", sjis(u"ｱアｱ"), u"ｱ", true, "[0,1)[3,4)"},
        {"full-width and half-width letters", sjis(u"AＡaａ"), u"a", false, "[0,1)[3,4)"},
        {"full-width letters keep their case", sjis(u"AＡaａ"), u"ａ", false, "[4,6)"},
        {"hiragana and katakana", sjis(u"あア"), u"あ", true, "[0,2)"},
        // ≒ has two codes, 0x81E0 and 0x8790 (NEC row 13).
        {"a character with two codes", "\x81\xE0 \x87\x90", u"≒", true, "[0,2)[3,5)"},
        {"a term around a character with two codes", "x\x87\x90y x\x81\xE0y", u"x≒y", true, "[0,4)[5,9)"},
        // A byte that starts no character is shown as one of its own.
        {"a byte of no character", "a\x80" "b", u"\uF780", true, "[1,2)"},
        {"a lead byte without its trail", "\x81" "1", u"\uF781" "1", true, "[0,2)"},
        {"what follows a lead byte without its trail", "\x81" "1", u"1", true, "[1,2)"},
        {"a lead byte cut off at the end", "ab\x82", u"\uF782", true, "[2,3)"},
        {"a double-byte character at the very end", sjis(u"abあ"), u"bあ", true, "[1,4)"},
        {"nothing there", "abc", u"abd", true, ""},
        {"a term longer than the text", "ab", u"abc", true, ""},
    };
    for (const auto& c : cases) {
        const SearchTerm term{c.term, c.matchCase};
        EXPECT_EQ(shown(allIn(std::string_view(c.text), term)), c.expected) << c.what;
    }
}

TEST(ShiftJisSearch, TermsNoTextHolds)
{
    const std::u16string terms[] = {u"", u"a\nb", u"a\rb", u"😀", u"\u00A5", u"€"};
    for (const std::u16string& text : terms) {
        const ShiftJisSearch search(SearchTerm{text, false});
        EXPECT_FALSE(search.possible()) << text.size();
        EXPECT_EQ(shown(allIn(std::string_view("a\nb a\rb \\ ?"), SearchTerm{text, false})), "");
    }
    EXPECT_TRUE(Utf16Search(SearchTerm{u"😀", true}).possible()) << "UTF-16 text can hold it";
}

// The search assumes that every match of a term is as long in bytes: no
// character may have codes of two lengths.
TEST(ShiftJisSearch, EveryCharacterHasCodesOfOneLengthOnly)
{
    std::map<char16_t, std::size_t> lengths;
    const auto note = [&lengths](char16_t unit, std::size_t length) {
        if (unit == cp932::kNoCharacter)
            return;
        const auto [at, added] = lengths.emplace(unit, length);
        EXPECT_EQ(at->second, length) << std::hex << unsigned(unit);
    };
    for (unsigned b = 0; b <= 0xFF; ++b) {
        note(cp932::singleByte(static_cast<unsigned char>(b)), 1);
        note(cp932::escapeOf(static_cast<unsigned char>(b)), 1);
        for (unsigned trail = 0; trail <= 0xFF; ++trail)
            note(cp932::doubleByte(static_cast<unsigned char>(b), static_cast<unsigned char>(trail)), 2);
    }
}

TEST(ShiftJisSearch, ReportsOnlyMatchesThatStartBeforeTheLimitAndStopsWhenAsked)
{
    const std::string text = "ab ab ab";
    const ShiftJisSearch search(SearchTerm{u"ab", true});
    std::vector<TextMatch> matches;
    search.findIn(text, 1, 6, [&](TextMatch m) {
        matches.push_back(m);
        return true;
    });
    EXPECT_EQ(shown(matches), "[3,5)") << "one starting at 6 is not before the limit";

    matches.clear();
    EXPECT_FALSE(search.findIn(text, 0, text.size(), [&](TextMatch m) {
        matches.push_back(m);
        return false;
    }));
    EXPECT_EQ(shown(matches), "[0,2)");
}

TEST(Utf16Search, FoldsOnlyAsciiLetters)
{
    const struct {
        std::u16string text;
        std::u16string term;
        bool matchCase;
        std::string expected;
    } cases[] = {
        {u"Abc abc", u"abc", false, "[0,3)[4,7)"},
        {u"Abc abc", u"abc", true, "[4,7)"},
        {u"AＡaａ", u"a", false, "[0,1)[2,3)"},
        {u"AＡaａ", u"Ａ", false, "[1,2)"},
        {u"ÄäΑα", u"ä", false, "[1,2)"},
        {u"ｱアｱ", u"ｱ", true, "[0,1)[2,3)"},
        {u"aaaa", u"aa", true, "[0,2)[2,4)"},
        {u"x😀y😀", u"😀", true, "[1,3)[4,6)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(allIn(std::u16string_view(c.text), SearchTerm{c.term, c.matchCase})), c.expected);
}

// ---- Against a reference: the text turned into characters and searched
// a character at a time ----

struct Decoded {
    std::u16string units;
    std::vector<std::size_t> starts;  // the byte where each unit starts, and the end
};

// A character is a lead byte and a trail byte that make one, or one byte.
Decoded decoded(std::string_view bytes)
{
    Decoded d;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        const bool pair = cp932::isLeadByte(b) && at + 1 < bytes.size() &&
                          cp932::doubleByte(b, static_cast<unsigned char>(bytes[at + 1])) != cp932::kNoCharacter;
        const std::size_t length = pair ? 2 : 1;
        d.units += cp932::toUtf16(bytes.substr(at, length), cp932::Invalid::Escape);
        d.starts.push_back(at);
        at += length;
    }
    d.starts.push_back(bytes.size());
    EXPECT_EQ(d.units, cp932::toUtf16(bytes, cp932::Invalid::Escape)) << "read as the converter reads it";
    return d;
}

char16_t folded(char16_t unit, bool matchCase)
{
    return !matchCase && unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
}

std::vector<TextMatch> referenceMatches(std::string_view bytes, const SearchTerm& term)
{
    const Decoded d = decoded(bytes);
    std::vector<TextMatch> matches;
    const std::size_t n = term.text.size();
    for (std::size_t at = 0; n > 0 && at + n <= d.units.size();) {
        bool same = true;
        for (std::size_t k = 0; k < n && same; ++k)
            same = folded(d.units[at + k], term.matchCase) == folded(term.text[k], term.matchCase);
        if (same) {
            matches.push_back({d.starts[at], d.starts[at + n]});
            at += n;
        } else {
            ++at;
        }
    }
    return matches;
}

TEST(ShiftJisSearch, AgreesWithSearchingTheCharactersOnRandomTexts)
{
    // Pieces chosen to catch a search that goes by bytes: letters of either
    // case, trail bytes that are letters or backslashes, a character with
    // two codes, bytes of no character and lone lead bytes.
    const std::vector<std::string> pieces = {
        "a", "A", "b", "B", "\\", " ", "1",
        "\x83\x41",            // ア
        "\x83\x5C",            // ソ
        "\x95\x5C",            // 表
        "\xB1",                // ｱ
        "\x82\x60", "\x82\x81",  // Ａ ａ
        "\x81\xE0", "\x87\x90",  // ≒, twice
        "\x80", "\xFD", "\x81",  // no character, a lone lead byte
        "\x82\xA0",            // あ
    };
    std::mt19937 random(20240701);
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (std::size_t i = 0, n = 1 + pick(40); i < n; ++i)
            text += pieces[pick(pieces.size())];
        const Decoded d = decoded(text);
        // Terms from the text itself (so that most are there), and some
        // made of pieces.
        std::u16string termText;
        if (round % 3 != 0 && !d.units.empty()) {
            const std::size_t start = pick(d.units.size());
            termText = d.units.substr(start, 1 + pick(std::min<std::size_t>(4, d.units.size() - start)));
        } else {
            for (std::size_t i = 0, n = 1 + pick(3); i < n; ++i)
                termText += decoded(pieces[pick(pieces.size())]).units;
        }
        for (const bool matchCase : {false, true}) {
            const SearchTerm term{termText, matchCase};
            ASSERT_EQ(shown(allIn(std::string_view(text), term)), shown(referenceMatches(text, term)))
                << "round " << round << " match case " << matchCase;
        }
    }
}

}  // namespace
