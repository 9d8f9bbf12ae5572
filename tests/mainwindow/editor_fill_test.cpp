// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Long texts reaching an editor piece by piece: the pieces of each source
// make the same text as one setPlainText of the whole, and the editor in
// between holds a beginning of that text, read-only, without undo history,
// unmodified, until it is complete.

#include "mainwindow/decoded_text.h"
#include "mainwindow/editor_fill.h"
#include "mainwindow/text_pieces.h"
#include "platform/code_page.h"
#include "text_being_written.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drains a source into one string for comparison with the whole text. A null piece ends the text,
// while an empty piece that is not null still counts, so a text without lines gives a null result
// and a single empty line an empty one. On return `endsAtLines` says whether every piece but the
// last ended in LF or CR; it is true for no piece or a single one.
QString joinedPieces(TextPieces pieces, std::size_t budget, bool& endsAtLines)
{
    QString all;
    endsAtLines = true;
    // Asks for the next piece before judging the current one, because only a piece with another
    // after it has to end at a line end. The last line of a text may have none.
    for (QString piece = pieces(budget); !piece.isNull();) {
        all += piece;
        QString next = pieces(budget);
        if (!next.isNull() && !piece.endsWith(QLatin1Char('\n')) && !piece.endsWith(QLatin1Char('\r')))
            endsAtLines = false;
        piece = std::move(next);
    }
    return all;
}

// Pieces of a complete decoded text of these lines.
TextPieces linePieces(const std::vector<std::string>& lines)
{
    return decodedTextPieces(std::make_shared<DecodedText>(DecodedText::joinedLines(lines)));
}

TEST(TextPieces, DecodedLinesAreJoinedByLineBreaksAsTheEditorShowsThem)
{
    // CR LF, CR and LF each end a line; the last line end starts no line.
    const std::string bytes = "\x82\xA0\r\n\r\nabc\n\x8A\xBF\x8E\x9A\r\r\n";
    // The bytes hold five lines: one kana, an empty one, abc, two kanji, and an empty one between
    // the lone CR and the last CR LF. Joined by four LFs, they end in the LF after the kanji, and
    // the last CR LF adds nothing.
    const QString whole = platform::fromCodePage(std::string("\x82\xA0\n\nabc\n\x8A\xBF\x8E\x9A\n"));
    for (const std::size_t budget : {1, 3, 100}) {
        bool endsAtLines = false;
        EXPECT_EQ(joinedPieces(decodedTextPieces(std::make_shared<DecodedText>(bytes)), budget, endsAtLines), whole) << budget;
    }
    bool unused = false;
    EXPECT_TRUE(joinedPieces(linePieces({}), 10, unused).isNull()) << "no lines, no pieces";
    const QString oneEmptyLine = joinedPieces(linePieces({""}), 10, unused);
    EXPECT_FALSE(oneEmptyLine.isNull()) << "an empty line is a piece";
    EXPECT_TRUE(oneEmptyLine.isEmpty());
    // With a budget of 1 the empty last line comes after "a" has been given out, so its line break
    // must not get lost between the pieces.
    EXPECT_EQ(joinedPieces(linePieces({"a", ""}), 1, unused), QStringLiteral("a\n")) << "an empty last line on its own";
}

// A text still being written when its pieces are taken gives the same text
// as when it is complete, wherever the writer's buffers end (a CR LF split
// between two of them included).
TEST(TextPieces, DecodedTextBeingWrittenGivesTheSameText)
{
    const std::string bytes = linesWithEveryLineEnd(3000);
    bool unused = false;
    const QString whole = joinedPieces(decodedTextPieces(std::make_shared<DecodedText>(bytes)), 100, unused);
    // Buffers of one byte split every CR LF, those of seven split some of them at changing places,
    // and 4096 lets many lines arrive together.
    for (const std::size_t buffer : {1, 7, 4096}) {
        TextBeingWritten written(bytes, buffer);
        EXPECT_EQ(joinedPieces(decodedTextPieces(written.text()), 100, unused), whole) << buffer;
        // The writer has to be done before the bytes are compared, as the text is complete only
        // then.
        written.join();
        EXPECT_EQ(written.text()->bytes(), bytes) << buffer;
    }
}

// Lines longer than one read of the text, with their line ends where the
// reads end (a CR LF split between two reads, a CR alone as the last byte
// of a read), come whole and in order, each piece ending at a line end.
TEST(TextPieces, LinesLongerThanAReadComeWhole)
{
    constexpr std::size_t kRead = 64 * 1024;  // what the pieces read at a time
    // Counted from 0, the first CR is byte 65535, the last of the first read, and its LF is byte
    // 65536. The CR alone is byte 131071, the last of the second read, so whether an LF follows
    // shows only in the third. The c line fills three whole reads, and its LF is the first byte of
    // the next.
    const std::string bytes = std::string(kRead - 1, 'a') + "\r\n" + std::string(kRead - 2, 'b') + "\r" +
                              std::string(3 * kRead, 'c') + "\n\r\n" + std::string(10, 'd');
    QString expected = QString::fromLatin1(bytes);
    // CR LF has to go before the lone CRs: the other way round, each CR LF would become two line
    // breaks.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const std::size_t budget : {std::size_t{1}, std::size_t{100}, kRead, 5 * kRead}) {
        bool endsAtLines = false;
        EXPECT_EQ(joinedPieces(decodedTextPieces(std::make_shared<DecodedText>(bytes)), budget, endsAtLines), expected) << budget;
        EXPECT_TRUE(endsAtLines) << budget;
        TextBeingWritten written(bytes, 4096);
        EXPECT_EQ(joinedPieces(decodedTextPieces(written.text()), budget, endsAtLines), expected) << budget;
        written.join();
    }
}

// Pieces for a reader that takes lines of up to kLongest characters: a line
// of no more than twice as many bytes comes whole; one that goes on past
// the reads (of a piece's budget, 64 KiB at least) is read no further than
// 2 * kLongest + 2 bytes of it, which end the pieces, and nothing of it or
// after it comes later.
TEST(TextPieces, ALineTooLongForTheReaderIsNotReadToItsEnd)
{
    constexpr std::size_t kRead = 64 * 1024;  // what the pieces read at a time
    constexpr std::size_t kLongest = 1000;
    constexpr std::size_t kHeld = 2 * kLongest + 2;
    const std::string before = "a\r\nbc\r\n";
    std::string kanji;
    while (kanji.size() < 3 * kRead)
        kanji += "\x8A\xBF";
    const struct {
        const char* name;
        std::string line;
        bool whole;
    } cases[] = {
        {"twice the longest line in bytes", std::string(2 * kLongest, 'x'), true},
        {"single-byte, longer than the reads", std::string(3 * kRead, 'x'), false},
        {"double-byte, longer than the reads", kanji, false},
    };
    for (const auto& c : cases) {
        const std::string bytes = before + c.line + "\r\nafter\r\n";
        const QString whole = platform::fromCodePage(std::string("a\nbc\n") + c.line + "\nafter");
        for (const std::size_t budget : {std::size_t{1}, std::size_t{100}, kRead}) {
            SCOPED_TRACE(std::string(c.name) + ", budget " + std::to_string(budget));
            TextBeingWritten written(bytes, 4096);
            for (const auto& text : {std::make_shared<DecodedText>(bytes), written.text()}) {
                bool unused = false;
                const QString joined = joinedPieces(decodedTextPieces(text, kLongest), budget, unused);
                if (c.whole) {
                    EXPECT_EQ(joined, whole);
                    continue;
                }
                const QString held = platform::fromCodePage(std::string("a\nbc\n") + c.line.substr(0, kHeld));
                EXPECT_TRUE(joined.startsWith(held.chopped(1))) << "the lines before and the beginning of the line";
                EXPECT_TRUE(whole.startsWith(joined.chopped(1))) << "nothing after it";
                EXPECT_LT(joined.size(), static_cast<qsizetype>(kRead)) << "not read to its end";
            }
            written.join();
        }
    }
}

// A line counts as long when it has more than `kLongest` bytes without its line end and starts
// within the first `kWithin` bytes, even if it runs on past them.
TEST(TextPieces, ALongLineIsFoundInTheFirstBytes)
{
    constexpr std::size_t kWithin = 100, kLongest = 10;
    const std::string longest(kLongest, 'x');
    // Lines of four bytes, `bytes` in all, the last ending in LF.
    const auto shortLines = [](std::size_t bytes) {
        std::string lines;
        // Adds whole lines of five bytes with their LF, so the size is rounded up to a multiple of
        // five. Asked for 95 or 100 bytes it gives exactly that: the 11-byte line after them
        // starts at offset 95, inside the first 100 bytes, or at offset 100, just outside.
        while (lines.size() < bytes)
            lines += "abcd\n";
        return lines;
    };
    const struct {
        const char* name;
        std::string bytes;
        bool found;
    } cases[] = {
        {"no text", "", false},
        {"short lines, every line end", "ab\r\ncd\ref\ngh", false},
        {"the longest line, last", "a\r\n" + longest, false},
        {"the longest line between CR LFs", "a\r\n" + longest + "\r\nb", false},
        {"a line one byte too long, last", "a\n" + longest + "y", true},
        {"a line one byte too long, first", longest + "y\r\n", true},
        {"a line too long, ended by a lone CR", "a\r" + longest + "y\rb", true},
        {"a too long line starting in the bytes looked at, going on past them", shortLines(kWithin - 5) + longest + "y", true},
        {"a too long line starting after the bytes looked at", shortLines(kWithin) + longest + "y", false},
    };
    for (const auto& c : cases) {
        const auto text = std::make_shared<DecodedText>(c.bytes);
        EXPECT_EQ(hasLongLineWithin(*text, kWithin, kLongest), c.found) << c.name;
        // Three-byte buffers spread each long line over several writes, so the answer must not
        // depend on how much has arrived when the question is asked.
        TextBeingWritten written(c.bytes, 3);
        EXPECT_EQ(hasLongLineWithin(*written.text(), kWithin, kLongest), c.found) << c.name << ", while written";
        written.join();
    }
}

// Looked for in the whole text, which is read a MiB at a time: a line is
// measured whole wherever the reads end, and one after the first MiB is
// found too.
TEST(TextPieces, ALongLineIsFoundAnywhereInTheWholeText)
{
    constexpr std::size_t kBlock = 1 << 20;  // what the look reads at a time
    constexpr std::size_t kLongest = 1000;
    const std::string longest(kLongest, 'x');
    std::string shortLines;
    while (shortLines.size() < kBlock + 10)
        shortLines += "abcd\r\n";
    // Lines of four bytes up to `end`, then the longest line ending there.
    const auto longestEndingAt = [&](std::size_t end) {
        std::string bytes = shortLines.substr(0, (end - kLongest) / 6 * 6);
        bytes += std::string(end - kLongest - bytes.size(), 'a') + "\r\n";
        return bytes + longest + "\r\nlast";
    };
    const struct {
        const char* name;
        std::string bytes;
        bool found;
    } cases[] = {
        {"short lines over more than a MiB", shortLines, false},
        {"the longest line across the end of the first MiB", longestEndingAt(kBlock + kLongest / 2), false},
        {"the longest line ending where the first MiB ends", longestEndingAt(kBlock), false},
        {"a line one byte too long after the first MiB", shortLines + longest + "y\r\nlast", true},
        {"a line too long at the very end, without a line end", shortLines + longest + "y", true},
        {"a text of one line of several MiB", std::string(3 * kBlock, 'x'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasLongLineWithin(DecodedText(c.bytes), SIZE_MAX, kLongest), c.found) << c.name;
        TextBeingWritten written(c.bytes, 4096);
        EXPECT_EQ(hasLongLineWithin(*written.text(), SIZE_MAX, kLongest), c.found) << c.name << ", while written";
        written.join();
    }
}

// A text of `lines` numbered lines, long enough to come in pieces.
std::vector<std::string> numberedLines(int lines)
{
    // The number in each line makes it unlike all others, so a piece that is skipped, repeated or
    // out of order breaks the comparison with the beginning of the text.
    std::vector<std::string> all;
    for (int i = 0; i < lines; ++i)
        all.push_back("line " + std::to_string(i) + " \x82\xA0\x82\xA2\x82\xA4 " + std::string(60, 'x'));
    return all;
}

// Decodes all lines in one go, joined by LF with none after the last, as the text to expect from a
// fill.
QString joinedText(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += (i ? "\n" : "") + lines[i];
    return platform::fromCodePage(bytes);
}

// The order of the members matters: `fill_` refers to `editor_`, so the editor is made before it
// and destroyed after it, and `longText_` is built from `longLines_`.
class EditorFillTest : public ::testing::Test {
protected:
    QPlainTextEdit editor_;
    EditorFill fill_{editor_};
    const std::vector<std::string> longLines_ = numberedLines(20000);  // about 1.6 MB
    const QString longText_ = joinedText(longLines_);
};

TEST_F(EditorFillTest, ShortTextIsSetAtOnceAsBefore)
{
    const std::vector<std::string> lines = {"\x82\xA0", "abc"};
    editor_.setReadOnly(false);
    fill_.start(linePieces(lines));
    EXPECT_FALSE(fill_.filling());
    EXPECT_EQ(editor_.toPlainText(), QStringLiteral("あ\nabc"));
    EXPECT_FALSE(editor_.isReadOnly());
}

TEST_F(EditorFillTest, LongTextGrowsInOrderUntilItIsWhole)
{
    editor_.setReadOnly(false);
    // Listens before the start, so that a signal sent from within start() would be counted too.
    QSignalSpy finished(&fill_, &EditorFill::finished);
    fill_.start(linePieces(longLines_));
    ASSERT_TRUE(fill_.filling());
    EXPECT_TRUE(editor_.isReadOnly()) << "read-only while the rest is to come";
    EXPECT_FALSE(editor_.document()->isUndoRedoEnabled());

    qsizetype seen = 0;
    int turns = 0;
    // Each turn checks what the editor holds, then lets the event loop run so that the fill can
    // append more. The limit on turns makes a fill that never ends fail instead of hanging the
    // test.
    while (fill_.filling()) {
        const QString now = editor_.toPlainText();
        ASSERT_TRUE(longText_.startsWith(now)) << "a beginning of the text after " << turns << " turns";
        ASSERT_GE(now.size(), seen);
        EXPECT_FALSE(editor_.document()->isModified());
        seen = now.size();
        QTest::qWait(1);
        ASSERT_LT(++turns, 100000);
    }
    EXPECT_GT(turns, 1) << "the text came in more than one turn";
    EXPECT_EQ(editor_.toPlainText(), longText_);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(editor_.isReadOnly()) << "writable again, as before the fill";
    EXPECT_TRUE(editor_.document()->isUndoRedoEnabled());
    EXPECT_FALSE(editor_.document()->isModified());
    EXPECT_EQ(editor_.textCursor().position(), 0) << "the view stays at the top";
}

// No event loop runs between start() and the checks, so finish() itself has to append all the rest
// and send the signal, once.
TEST_F(EditorFillTest, FinishPutsTheRestInAtOnce)
{
    QSignalSpy finished(&fill_, &EditorFill::finished);
    fill_.start(linePieces(longLines_));
    fill_.finish();
    EXPECT_FALSE(fill_.filling());
    EXPECT_EQ(editor_.toPlainText(), longText_);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(EditorFillTest, StopKeepsTheBeginningAndNewStartReplacesIt)
{
    editor_.setReadOnly(false);
    fill_.start(linePieces(longLines_));
    fill_.stop();
    EXPECT_FALSE(fill_.filling());
    EXPECT_TRUE(longText_.startsWith(editor_.toPlainText()));
    EXPECT_FALSE(editor_.isReadOnly());

    fill_.start(linePieces(longLines_));
    // Starts while the first fill still holds the editor read-only. The editor must come out
    // writable, as it was before the first fill, not as the second one found it.
    fill_.start(linePieces({"short"}));
    EXPECT_FALSE(fill_.filling());
    EXPECT_EQ(editor_.toPlainText(), QStringLiteral("short"));
    EXPECT_FALSE(editor_.isReadOnly());
    // Runs the event loop to give any leftover step of the replaced fill its chance to append.
    QTest::qWait(20);
    EXPECT_EQ(editor_.toPlainText(), QStringLiteral("short")) << "nothing of the first text comes later";
}

// A fill told to refuse very long lines leaves the editor empty wherever
// such a line comes: in a text set at once, or in a piece appended later by
// the event loop or by finish(). The editor's state is as before the fill.
TEST_F(EditorFillTest, ARefusingFillLeavesTextsWithAVeryLongLineOut)
{
    const std::string longest(EditorFill::kLongestLine, 'x');
    const std::string tooLong = longest + "y";
    const std::string tooLongInKanji = std::string("\x8A\xBF") + std::string(2 * EditorFill::kLongestLine, 'z');
    std::string longestInKana;
    for (qsizetype i = 0; i < EditorFill::kLongestLine; ++i)
        longestInKana += "\x82\xA0";
    std::vector<std::string> longThenTooLong = longLines_;
    longThenTooLong.push_back(tooLong);
    longThenTooLong.push_back("after");
    std::vector<std::string> longWithLongest = longLines_;
    longWithLongest.push_back(longest);
    enum class Until { Start, Turns, Finish };
    const struct {
        const char* name;
        std::vector<std::string> lines;
        Until until;
        bool refused;
    } cases[] = {
        {"short text, a line one character too long", {"a", tooLong, "b"}, Until::Start, true},
        {"short text, a too long line last, no line end", {"a", tooLongInKanji}, Until::Start, true},
        {"short text, the longest line taken", {"a", longest, "b"}, Until::Start, false},
        {"the longest line in double-byte characters (twice as many bytes) taken", {longestInKana}, Until::Start, false},
        {"long text, the line near its end, reached by the event loop", longThenTooLong, Until::Turns, true},
        {"long text, the line near its end, reached by finish()", longThenTooLong, Until::Finish, true},
        {"long text, the longest line near its end", longWithLongest, Until::Finish, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor_.setPlainText(QStringLiteral("before"));
        editor_.setReadOnly(false);
        QSignalSpy refused(&fill_, &EditorFill::longLineRefused);
        QSignalSpy finished(&fill_, &EditorFill::finished);
        fill_.start(linePieces(c.lines), EditorFill::kLongestLine);
        if (c.until == Until::Finish) {
            fill_.finish();
        } else if (c.until == Until::Turns) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !fill_.filling(); }, 60000));
        }
        EXPECT_FALSE(fill_.filling());
        EXPECT_EQ(refused.count(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(editor_.document()->isEmpty());
            EXPECT_EQ(finished.count(), 0);
        } else {
            EXPECT_EQ(editor_.toPlainText(), joinedText(c.lines));
        }
        EXPECT_FALSE(editor_.isReadOnly());
        EXPECT_TRUE(editor_.document()->isUndoRedoEnabled());
        EXPECT_FALSE(editor_.document()->isModified());
    }
    fill_.start(linePieces({"a", tooLong}));
    EXPECT_EQ(editor_.toPlainText(), joinedText({"a", tooLong})) << "a fill that does not refuse takes any line";
}

// The fill takes lines up to the length it is given: the writable editor's
// longer limit takes a line the read-only one refuses. A line cut short by
// pieces made for that length, in double-byte characters whose cut may
// split one, is still refused, so no beginning of it is ever taken for the
// line.
TEST_F(EditorFillTest, ARefusingFillTakesLinesUpToTheLengthItIsGiven)
{
    constexpr qsizetype kLongest = 1000;
    std::string kana, kanaTooLong;
    for (qsizetype i = 0; i < kLongest; ++i)
        kana += "\x82\xA0";
    while (kanaTooLong.size() < 300 * 1024)
        kanaTooLong += "\x8A\xBF";
    const std::string readOnlyTooLong(EditorFill::kLongestLine + 1, 'x');
    const struct {
        const char* name;
        std::vector<std::string> lines;
        qsizetype longest;
        bool refused;
    } cases[] = {
        {"the longest line of double-byte characters", {"a", kana, "b"}, kLongest, false},
        {"one character more", {"a", kana + "x", "b"}, kLongest, true},
        {"a line cut short by the pieces", {"a", kanaTooLong, "b"}, kLongest, true},
        {"too long when read-only, taken when writable", {"a", readOnlyTooLong}, EditorFill::kLongestEditableLine, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor_.setPlainText(QStringLiteral("before"));
        QSignalSpy refused(&fill_, &EditorFill::longLineRefused);
        const auto text = std::make_shared<DecodedText>(DecodedText::joinedLines(c.lines));
        fill_.start(decodedTextPieces(text, static_cast<std::size_t>(c.longest)), c.longest);
        fill_.finish();
        EXPECT_EQ(refused.count(), c.refused ? 1 : 0);
        EXPECT_EQ(editor_.toPlainText(), c.refused ? QString() : joinedText(c.lines));
    }
}

// clear() stands for any change of the text from outside the fill. The fill has to notice it at
// once, before the event loop runs, and give back the writable state.
TEST_F(EditorFillTest, TextSetByOthersEndsTheFill)
{
    editor_.setReadOnly(false);
    fill_.start(linePieces(longLines_));
    editor_.clear();
    EXPECT_FALSE(fill_.filling());
    EXPECT_FALSE(editor_.isReadOnly());
    QTest::qWait(20);
    EXPECT_EQ(editor_.toPlainText(), QString()) << "nothing comes after the editor was cleared";
}

TEST_F(EditorFillTest, TypingIntoAWritableEditorCompletesTheTextFirst)
{
    editor_.setReadOnly(false);
    fill_.start(linePieces(longLines_));
    QTest::keyClick(&editor_, Qt::Key_Z);
    EXPECT_FALSE(fill_.filling());
    // The cursor is still at the top, so the typed letter comes before the whole text. The key
    // counts as an edit made after the fill, which is why the document is modified.
    EXPECT_EQ(editor_.toPlainText(), QStringLiteral("z") + longText_);
    EXPECT_TRUE(editor_.document()->isModified());
}

// During a fill the editor is read-only in any case, so the state from before start() decides:
// here the key would change nothing, and the fill need not be completed for it.
TEST_F(EditorFillTest, TypingIntoAReadOnlyEditorLeavesTheFillGoing)
{
    editor_.setReadOnly(true);
    fill_.start(linePieces(longLines_));
    QTest::keyClick(&editor_, Qt::Key_Z);
    EXPECT_TRUE(fill_.filling());
    EXPECT_TRUE(longText_.startsWith(editor_.toPlainText()));
}

TEST_F(EditorFillTest, SelectAllSelectsTheWholeText)
{
    editor_.setReadOnly(true);
    fill_.start(linePieces(longLines_));
    QTest::keySequence(&editor_, QKeySequence::SelectAll);
    EXPECT_FALSE(fill_.filling());
    // Only the sizes are compared, because selectedText() gives U+2029 in place of each line
    // break, one character for one.
    EXPECT_EQ(editor_.textCursor().selectedText().size(), longText_.size());
}

}  // namespace
