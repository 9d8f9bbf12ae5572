// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Going from match to match in a text of lines, round its end, and counting
// the matches a step at a time: the same for a Shift JIS text (searched in
// its bytes) and a Unicode one, through pieces of long lines and across
// the blocks a search reads at a time.

#include "mainwindow/decoded_text.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/text_finder.h"
#include "mainwindow/unicode_lines.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Runs the same search checks over two kinds of ShownLines, one built from Shift JIS bytes and one
// from UTF-16 text. linesOf builds the lines from a single string and searchFor the search, and
// findNext, findPrevious or MatchCount then work on the two together. Matches come back as offsets
// into the kind's own text, so the tests compare them as line and column through positionOf, or as
// text through textOf. The suite is instantiated at the end with both Kind values, so each TEST_P
// body has to hold for either.
enum class Kind { ShiftJis, Unicode };

// `text` with "\n" between lines, as the kind of lines a window shows: the
// decoded bytes (with CR LF) or the editor's text.
std::unique_ptr<ShownLines> linesOf(Kind kind, const QString& text)
{
    if (kind == Kind::Unicode)
        return std::make_unique<UnicodeLines>(text);
    // Line ends are widened before the conversion, so "a\nb" becomes the bytes a, CR, LF, b.
    // Columns do not count the line end, so one set of expected places serves both kinds.
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ShiftJisLines::ofDecodedText(std::make_shared<DecodedText>(platform::toCodePage(crlf)));
}

TextSearch searchFor(const QString& term, bool matchCase = true)
{
    // The length is passed along because a QStringView does not promise a terminating zero.
    return TextSearch(SearchTerm{std::u16string(QStringView(term).utf16(), static_cast<std::size_t>(term.size())), matchCase});
}

QString textOf(ShownLines& lines, TextMatch match)
{
    return textBetween(lines, lines.positionOf(match.start), lines.positionOf(match.end));
}

class TextFinder : public ::testing::TestWithParam<Kind> {};

TEST_P(TextFinder, GoesToTheNextAndThePreviousMatchAndRoundTheEnds)
{
    const auto lines = linesOf(GetParam(), QStringLiteral("あいう\nえお あい\nあい x"));
    const TextSearch search = searchFor(QStringLiteral("あい"));
    // Columns count characters, not bytes: the second あい follows two kana and a space, so it is at
    // column 3, though in Shift JIS it starts at byte 5 of its line.
    const TextPosition places[] = {{0, 0}, {1, 3}, {2, 0}};

    const FindResult first = findNext(*lines, search, 0);
    ASSERT_TRUE(first.match);
    EXPECT_EQ(lines->positionOf(first.match->start), places[0]);
    EXPECT_FALSE(first.wrapped);
    // The search goes on from the end of the last match. A match that starts right at the given
    // offset counts, as the one at 0 did, so passing the start would find the same match again.
    const FindResult second = findNext(*lines, search, first.match->end);
    ASSERT_TRUE(second.match);
    EXPECT_EQ(lines->positionOf(second.match->start), places[1]);
    EXPECT_EQ(textOf(*lines, *second.match), "あい");
    const FindResult third = findNext(*lines, search, second.match->end);
    ASSERT_TRUE(third.match);
    EXPECT_EQ(lines->positionOf(third.match->start), places[2]);

    // Only " x" follows the third match, so the search starts over at the top and says so through
    // `wrapped`.
    const FindResult round = findNext(*lines, search, third.match->end);
    EXPECT_TRUE(round.wrapped);
    EXPECT_EQ(round.match, first.match);

    // Going back starts from the start of the current match, and that match itself must not be the
    // answer.
    const FindResult back = findPrevious(*lines, search, third.match->start);
    EXPECT_FALSE(back.wrapped);
    EXPECT_EQ(back.match, second.match);
    const FindResult backRound = findPrevious(*lines, search, first.match->start);
    EXPECT_TRUE(backRound.wrapped);
    EXPECT_EQ(backRound.match, third.match);

    // A term that is nowhere must end the search with no match in either direction, not keep it
    // going round.
    EXPECT_FALSE(findNext(*lines, searchFor(QStringLiteral("かき")), 0).match);
    EXPECT_FALSE(findPrevious(*lines, searchFor(QStringLiteral("かき")), 5).match);
}

TEST_P(TextFinder, OneMatchIsFoundAgainByGoingRound)
{
    const auto lines = linesOf(GetParam(), QStringLiteral("abc\nxyz\nabc"));
    const TextSearch search = searchFor(QStringLiteral("xyz"));
    const FindResult only = findNext(*lines, search, 0);
    ASSERT_TRUE(only.match);
    // Nothing follows the only match, so going round has to reach the match it set out from. A
    // search that stopped just short of its starting point would report none.
    const FindResult again = findNext(*lines, search, only.match->end);
    EXPECT_TRUE(again.wrapped);
    EXPECT_EQ(again.match, only.match);
    const FindResult back = findPrevious(*lines, search, only.match->start);
    EXPECT_TRUE(back.wrapped);
    EXPECT_EQ(back.match, only.match);
}

TEST_P(TextFinder, CountsAStepAtATimeAndNumbersTheMarkedMatch)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1 ab\n").arg(i);
    const auto lines = linesOf(GetParam(), text);
    const TextSearch search = searchFor(QStringLiteral("AB"), false);
    std::optional<TextMatch> match = findNext(*lines, search, 0).match;
    // The first findNext gave match 1 and this loop goes 41 further, so the marked match is number
    // 42.
    for (int i = 0; i < 41 && match; ++i)
        match = findNext(*lines, search, match->end).match;
    ASSERT_TRUE(match);

    MatchCount count(search, match->start);
    int steps = 0;
    // The text is over 2,000 characters long against a step argument of 64, hence the expectation
    // of more than ten steps. step returns false once the count is complete.
    while (count.step(*lines, 64))
        ++steps;
    EXPECT_TRUE(count.complete());
    EXPECT_GT(steps, 10) << "the count goes a step at a time";
    EXPECT_EQ(count.total(), 200u);
    EXPECT_EQ(count.numberAtMark(), 42u);

    // The mark is the same offset as before, but with the case respected "AB" matches nothing
    // there, so the mark gets no number.
    MatchCount none(searchFor(QStringLiteral("AB")), match->start);
    while (none.step(*lines, 1 << 20)) {
    }
    EXPECT_EQ(none.total(), 0u) << "the case matched";
    EXPECT_FALSE(none.numberAtMark());
}

// A line longer than a piece is shown as pieces, one under the other; a
// match may run from one piece into the next.
TEST_P(TextFinder, FindsMatchesAcrossThePiecesOfALongLine)
{
    const qsizetype piece = ShownLines::kLongestPiece;
    const QString longLine = QString(piece - 3, QLatin1Char('a')) + QStringLiteral("NEEDLE") + QString(2 * piece, QLatin1Char('b'));
    const auto lines = linesOf(GetParam(), QStringLiteral("first\n") + longLine + QStringLiteral("\nNEEDLE last"));
    const TextSearch search = searchFor(QStringLiteral("needle"), false);

    const FindResult found = findNext(*lines, search, 0);
    ASSERT_TRUE(found.match);
    const TextPosition start = lines->positionOf(found.match->start);
    const TextPosition end = lines->positionOf(found.match->end);
    EXPECT_EQ(start, (TextPosition{1, piece - 3}));
    EXPECT_EQ(end, (TextPosition{2, 3})) << "the match ends in the next piece";
    EXPECT_TRUE(lines->continuesLine(2));
    EXPECT_EQ(textBetween(*lines, start, end), "NEEDLE");

    const FindResult last = findNext(*lines, search, found.match->end);
    ASSERT_TRUE(last.match);
    EXPECT_EQ(textOf(*lines, *last.match), "NEEDLE");
    EXPECT_EQ(findPrevious(*lines, search, last.match->start).match, found.match);

    // The pieces make lines 1 to 4 (at least), one whole line.
    const std::size_t lastLine = lines->lineAt(last.match->start);
    // Whole lines are numbered without regard to pieces: the long line is 1 in all its pieces, and
    // the line after it is 2 whatever its shown line number.
    EXPECT_EQ(lines->wholeLineOf(0), 0u);
    EXPECT_EQ(lines->wholeLineOf(1), 1u);
    EXPECT_EQ(lines->wholeLineOf(2), 1u);
    EXPECT_EQ(lines->wholeLineOf(lastLine), 2u);
    EXPECT_EQ(lines->firstPieceOf(1), 1u);
    EXPECT_EQ(lines->firstPieceOf(2), lastLine);
    EXPECT_EQ(lines->firstPieceOf(3), lines->lineCount()) << "no such line";
}

// A search reads a block of a MiB or so at a time; matches on either side
// of a block's end, and across it, are all found once.
TEST_P(TextFinder, CountsEveryMatchOfATextOfManyBlocks)
{
    // The seed is fixed so that both kinds search the same text and a failure can be repeated.
    std::mt19937 random(20240702);
    QString text;
    int expected = 0;
    while (text.size() < 3 * (1 << 20)) {
        const int cut = std::uniform_int_distribution<int>(0, 60)(random);
        QString line(61, QLatin1Char('x'));
        if (cut % 3 == 0) {
            // Two characters take the place of three, so lines with a match are shorter and the
            // matches drift against the block ends. At cut 60 only one x is left, and
            // QString::replace takes just that one.
            line.replace(cut, 3, QStringLiteral("ゆき"));
            ++expected;
        }
        text += line + QLatin1Char('\n');
    }
    const auto lines = linesOf(GetParam(), text);
    const TextSearch search = searchFor(QStringLiteral("ゆき"));
    MatchCount count(search);
    while (count.step(*lines, 1 << 20)) {
    }
    EXPECT_EQ(count.total(), static_cast<std::size_t>(expected));

    std::size_t walked = 0;
    // `wrapped` ends the walk: after the last match findNext returns to the first one, and the
    // loop would never finish without this check.
    for (auto match = findNext(*lines, search, 0); match.match && !match.wrapped;
         match = findNext(*lines, search, match.match->end)) {
        ASSERT_EQ(textOf(*lines, *match.match), "ゆき");
        ++walked;
    }
    EXPECT_EQ(walked, static_cast<std::size_t>(expected));
}

TEST_P(TextFinder, OffsetsAndPlacesGoBothWays)
{
    const auto lines = linesOf(GetParam(), QStringLiteral("ab\nあいう\n\nｱｲ z"));
    const TextPosition places[] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 3}, {2, 0}, {3, 0}, {3, 4}};
    for (const TextPosition& place : places)
        EXPECT_EQ(lines->positionOf(lines->offsetOf(place)), place) << place.line << ":" << place.column;
    EXPECT_EQ(lines->positionOf(UINT64_MAX), (TextPosition{3, 4})) << "past the end: the end of the last line";
}

// The name becomes the end of the test's name, as in
// Texts/TextFinder.OffsetsAndPlacesGoBothWays/Unicode. GoogleTest wants such names unique and made
// of letters, digits and underscores.
std::string kindName(const ::testing::TestParamInfo<Kind>& kind)
{
    return kind.param == Kind::ShiftJis ? "ShiftJis" : "Unicode";
}

INSTANTIATE_TEST_SUITE_P(Texts, TextFinder, ::testing::Values(Kind::ShiftJis, Kind::Unicode), kindName);

}  // namespace
