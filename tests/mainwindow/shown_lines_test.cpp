// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The lines a text view shows, found a piece at a time: a Shift JIS file
// gives the very text an editor gives when the file's text is set into it
// at once, however small the pieces; a decoded text gives the editor's
// lines; an editor's own text gives itself back.

#include "mainwindow/decoded_text.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/unicode_lines.h"
#include "platform/code_page.h"
#include "platform/dbcs.h"
#include "text_being_written.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What one setPlainText of the whole text leaves in an editor.
QString asSetAtOnce(const QString& text)
{
    QPlainTextEdit editor;
    editor.setPlainText(text);
    return editor.toPlainText();
}

// Finds every line, `budget` bytes at a time; the text of all of them.
QString allLines(ShownLines& lines, std::size_t budget)
{
    int pieces = 0;
    while (lines.findMore(budget))
        EXPECT_LT(++pieces, 1000000);
    EXPECT_TRUE(lines.complete());
    return wholeText(lines);
}

// The path of a file "raw.txt" in `folder` that holds `bytes`.
std::string fileHolding(const QTemporaryDir& folder, const std::string& bytes)
{
    const std::string file = folder.filePath(QStringLiteral("raw.txt")).toStdString();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct ByteCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const ByteCase& c, std::ostream* out) { *out << c.name; }

// Shift JIS with every kind of line end, double-byte characters right
// before line ends, a stray lead byte before a CR, and bytes that start no
// character.
const std::vector<ByteCase> kByteCases = {
    {"CrLf", "\x82\xA0\r\nabc\r\n\x8A\xBF\x8E\x9A\r\n"},
    {"LoneCrAndLf", "a\rb\nc\r\r\n\n\x82\xA0\rd"},
    {"NoLineEndAtAll", "\x8A\xBF\x8E\x9A\x8A\xBF\x8E\x9A"},
    {"LastLineWithoutItsEnd", "abc\r\ndef"},
    {"LoneCrAtTheEnd", "abc\r"},
    {"StrayLeadByteBeforeCr", "x\x82\r\ny\x82"},
    {"OnlyLineEnds", "\r\n\r\n\r\n"},
    {"NotShiftJis", "\x80\xA0\xFD\xFE\xFF\r\n\x82\x20\x85\x40\n\xEF\xFC"},
    {"Empty", ""},
    // Lines longer than a shown piece: cut where no character is split, and
    // whole again in the text.
    {"LongLine", std::string(3 * ShownLines::kLongestPiece + 5, 'a') + "\r\nb"},
    {"LongLineOfPairsAcrossTheCuts", std::string(ShownLines::kLongestPiece - 1, 'a') + repeated("\x82\xA0", 9000) + "\r\n"},
    {"LongLinesEndingAtAPiece", std::string(ShownLines::kLongestPiece, 'a') + "\r\n" +
                                    std::string(ShownLines::kLongestPiece, 'b') + "\r" +
                                    std::string(ShownLines::kLongestPiece + 1, 'c')},
};

class FileLines : public ::testing::TestWithParam<std::tuple<ByteCase, std::size_t>> {};

TEST_P(FileLines, AreTheTextAnEditorShowsOfTheWholeFile)
{
    const auto& [c, budget] = GetParam();
    QTemporaryDir folder;
    const std::string file = fileHolding(folder, c.bytes);
    const auto lines = ShiftJisLines::ofFile(file);
    EXPECT_EQ(allLines(*lines, budget), asSetAtOnce(platform::fromCodePage(c.bytes)));
}

std::string fileLinesName(const ::testing::TestParamInfo<FileLines::ParamType>& info)
{
    return std::string(std::get<0>(info.param).name) + "_Budget" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Budgets, FileLines, ::testing::Combine(::testing::ValuesIn(kByteCases), ::testing::Values(1, 2, 5, 1000)),
                         fileLinesName);

// A long line is shown in pieces of at most kLongestPiece, each after the
// first marked as going on from the one before; a line of exactly that
// length stays one piece.
TEST(ShownLines, LongLinesAreShownInPieces)
{
    constexpr std::size_t piece = ShownLines::kLongestPiece;
    const std::string bytes = std::string(piece, 'a') + "\r\n" + std::string(2 * piece + 1, 'b') + "\n" +
                              std::string(piece - 1, 'c') + repeated("\x82\xA0", 2) + "\n";
    const QString text = platform::fromCodePage(bytes);
    QTemporaryDir folder;
    const std::string file = fileHolding(folder, bytes);
    std::vector<std::unique_ptr<ShownLines>> sources;
    sources.push_back(ShiftJisLines::ofFile(file));
    sources.push_back(ShiftJisLines::ofDecodedText(std::make_shared<DecodedText>(bytes)));
    sources.push_back(std::make_unique<UnicodeLines>(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
    for (const auto& lines : sources) {
        allLines(*lines, 1000);
        std::vector<std::pair<qsizetype, bool>> shown;
        for (std::size_t i = 0; i < lines->lineCount(); ++i)
            shown.emplace_back(lines->line(i).size(), lines->continuesLine(i));
        const qsizetype whole = static_cast<qsizetype>(piece);
        std::vector<std::pair<qsizetype, bool>> wanted = {{whole, false}, {whole, false}, {whole, true}, {1, true}};
        if (lines.get() == sources[2].get()) {  // a piece of characters: the pairs are one each
            wanted.insert(wanted.end(), {{whole, false}, {1, true}});
        } else {  // a piece of bytes, cut before a pair that would cross it
            wanted.insert(wanted.end(), {{whole - 1, false}, {2, true}});
        }
        // A file and an editor's text have an empty last line after their
        // last line end; in decoded lines that ends the last line.
        if (lines.get() != sources[1].get())
            wanted.emplace_back(0, false);
        EXPECT_EQ(shown, wanted);
        EXPECT_EQ(wholeText(*lines).size(), text.size() - 1 + (lines.get() == sources[1].get() ? -1 : 0))
            << "all of the text, but the CR of the first line end and the last line end in decoded lines";
    }
}

// Reading a long line's bytes from the start of a piece, a lead byte takes
// the byte after it whatever it is; a piece ends before a lead byte whose
// trail byte would be in the next piece. Runs of lead bytes, which may be
// trail bytes too, are where a cut goes wrong.
TEST(ShownLines, PiecesOfALongLineEndWhereTheCharactersDo)
{
    constexpr std::size_t piece = ShownLines::kLongestPiece;
    std::mt19937 random(20240703);
    const std::string kinds[] = {"\x81", "\x9F", "\xE0", "\xFC", "\x40", "\xA0", "a", "\x82\xA0"};
    for (int round = 0; round < 20; ++round) {
        std::string line;
        while (line.size() < 6 * piece) {
            const std::string& kind = kinds[std::uniform_int_distribution<std::size_t>(0, std::size(kinds) - 1)(random)];
            for (int run = std::uniform_int_distribution<int>(1, 9)(random); run > 0; --run)
                line += kind;
        }
        const auto lines = ShiftJisLines::ofDecodedText(std::make_shared<DecodedText>(line + "\r\n"));
        allLines(*lines, 1000);
        for (std::size_t i = 0; i + 1 < lines->lineCount(); ++i) {
            const std::size_t start = lines->offsetOfLine(i);
            std::size_t cut = 0;
            while (cut < piece) {
                const std::size_t step = platform::isLeadByte(static_cast<unsigned char>(line[start + cut])) ? 2 : 1;
                if (cut + step > piece)
                    break;
                cut += step;
            }
            ASSERT_EQ(lines->offsetOfLine(i + 1), start + cut) << "round " << round << " piece " << i;
        }
    }
}

TEST(ShownLines, FileThatCannotBeOpenedHasNoLines)
{
    const auto lines = ShiftJisLines::ofFile("/nonexistent/raw.txt");
    EXPECT_EQ(allLines(*lines, 10), QString());
    EXPECT_EQ(lines->lineCount(), 0u);
}

TEST(ShownLines, FileIsReadOnceAndLaterChangesDoNotShow)
{
    QTemporaryDir folder;
    const std::string file = fileHolding(folder, "first\r\nsecond");
    const auto lines = ShiftJisLines::ofFile(file);
    allLines(*lines, 1000);
    std::ofstream(file, std::ios::binary) << "changed";
    EXPECT_EQ(lines->line(0), QStringLiteral("first"));
    EXPECT_EQ(lines->line(1), QStringLiteral("second"));
}

// Bytes written to the file after it was opened, and before they were
// read, are read as well: the buffer grows beyond the file's first size.
TEST(ShownLines, FileGrownSinceItWasOpenedIsReadToItsEnd)
{
    QTemporaryDir folder;
    const std::string file = fileHolding(folder, "first\r\n");
    const auto lines = ShiftJisLines::ofFile(file);
    std::string more;
    for (int i = 0; i < 20000; ++i)
        more += "line " + std::to_string(i) + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::app) << more;
    const QString text = allLines(*lines, 4096);
    EXPECT_EQ(lines->lineCount(), 20002u);
    EXPECT_TRUE(text.endsWith(QStringLiteral("line 19999\n"))) << text.right(20).toStdString();
}

TEST(ShownLines, LongestLineIsCountedInBytes)
{
    QTemporaryDir folder;
    const std::string file = fileHolding(folder, "ab\r\n\x82\xA0\x82\xA0\x82\xA0\ncd");
    const auto lines = ShiftJisLines::ofFile(file);
    allLines(*lines, 3);
    EXPECT_EQ(lines->longestLine(), 7u) << "six bytes and the LF";
}

// CR LF, CR and LF each end a decoded line; the last line end starts none.
TEST(ShownLines, DecodedTextShowsTheEditorsLines)
{
    const struct {
        std::string bytes;
        QString text;
    } cases[] = {
        {"\x82\xA0\r\n\r\nabc\n\x8A\xBF\x8E\x9A\r\r\n", QStringLiteral("あ\n\nabc\n漢字\n")},
        {DecodedText::joinedLines({"a", ""}), QStringLiteral("a\n")},
        {DecodedText::joinedLines({"a"}), QStringLiteral("a")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        for (const std::size_t budget : {1, 3, 100}) {
            const auto lines = ShiftJisLines::ofDecodedText(std::make_shared<DecodedText>(c.bytes));
            EXPECT_EQ(allLines(*lines, budget), c.text) << c.bytes << " " << budget;
        }
    }
}

// A text still being written gives the same lines as when it is complete,
// wherever the writer's buffers end (a CR LF split between two included).
TEST(ShownLines, DecodedTextBeingWrittenGivesTheSameLines)
{
    const std::string bytes = linesWithEveryLineEnd(3000);
    const QString whole = allLines(*ShiftJisLines::ofDecodedText(std::make_shared<DecodedText>(bytes)), 100);
    for (const std::size_t buffer : {1, 7, 4096}) {
        TextBeingWritten written(bytes, buffer);
        EXPECT_EQ(allLines(*ShiftJisLines::ofDecodedText(written.text()), 100), whole) << buffer;
    }
}

TEST(ShownLines, UnicodeTextGivesItselfBack)
{
    for (const QString& text : {QStringLiteral("あい\nう\n\nえお"), QStringLiteral("a\n"), QStringLiteral("\n"), QString()}) {
        for (const std::size_t budget : {1, 2, 100}) {
            UnicodeLines lines(text);
            EXPECT_EQ(allLines(lines, budget), text) << text.toStdString() << " " << budget;
        }
    }
    UnicodeLines lines(QStringLiteral("ab\ncde\n"));
    allLines(lines, 100);
    EXPECT_EQ(lines.lineCount(), 3u);
    EXPECT_EQ(lines.longestLine(), 4u) << "three characters and the LF";
}

TEST(ShownLines, TextBetweenTwoPlacesSpansLines)
{
    UnicodeLines lines(QStringLiteral("abc\nde\nfgh"));
    allLines(lines, 100);
    EXPECT_EQ(textBetween(lines, {0, 1}, {2, 2}), QStringLiteral("bc\nde\nfg"));
    EXPECT_EQ(textBetween(lines, {1, 0}, {1, 2}), QStringLiteral("de"));
    EXPECT_EQ(textBetween(lines, {0, 3}, {1, 0}), QStringLiteral("\n")) << "a line end alone";
    EXPECT_EQ(textBetween(lines, {1, 1}, {1, 1}), QString());
}

}  // namespace
