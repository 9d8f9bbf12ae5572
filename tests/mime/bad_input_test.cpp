// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Damaged and hostile messages: a best-effort rendering with a note, never
// a crash or a hang. The big cases are made here, not stored.

#include "mime/mime_render.h"
#include "mime/shift_jis_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Feeds broken, oversized and deeply nested mail to the renderer and checks which text survives
// and which Japanese note reports the damage. Messages go in from memory through render() or from
// a temporary file through renderFile(); both pass the result through this function, which drops a
// CR only where an LF follows, so expected strings can use plain LF and a lone CR stays visible.
// Most checks look for fragments with has(), while two tables drive the parameterised tests for
// iconv output and for header cuts. Large inputs are built in loops at run time.
std::string withLineFeeds(const std::string& text)
{
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

// The rendering with LF line ends.
std::string render(const std::string& message)
{
    return withLineFeeds(mime::renderMessageBytes(message, mime::OutputCode::Utf8));
}

// The same, read from a file as sorafumi-decode and the window read it.
std::string renderFile(const std::string& message)
{
    // The process id keeps test processes that run side by side off each other's file. Within one
    // process the name is reused, which works because each call removes its file before it
    // returns.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("mime-bad-input-" + std::to_string(::getpid()) + ".eml")).string();
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file is closed before the renderer opens it.
    std::ofstream(path, std::ios::binary) << message;
    std::string text, error;
    // The callback appends, so the result is the same whether the rendering arrives in one piece
    // or in many.
    const bool read = mime::renderMessageFile(path, mime::OutputCode::Utf8,
                                              [&](std::string_view bytes) { text.append(bytes); }, error);
    std::remove(path.c_str());
    // EXPECT and not ASSERT, as gtest's ASSERT macros return without a value and cannot be used in
    // a function that returns a string.
    EXPECT_TRUE(read) << error;
    return withLineFeeds(text);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(BadInput, FileAndMemoryGiveTheSameRendering)
{
    // The image's eight base64 characters stand for 8 / 4 * 3 = 6 bytes, the size given in the
    // expected attachment line.
    const std::string message = "Subject: s\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: text/plain; charset=iso-2022-jp\r\n\r\n\x1B$B$\"\x1B(B\r\n"
                                "--b\r\nContent-Type: image/gif; name=a.gif\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                                "R0lGODlh\r\n--b--\r\n";
    EXPECT_EQ(renderFile(message), render(message));
    EXPECT_EQ(render(message), "Subject: s\n\nあ\n[添付ファイル] a.gif (image/gif, 6 バイト)\n");
}

TEST(BadInput, TruncatedMultipartKeepsWhatArrived)
{
    // The input is cut in two ways, hence two notes. The nine base64 characters hold two full
    // groups, 6 bytes, and one character too few to make another byte; the closing "--b--" never
    // comes.
    const std::string text = render("Subject: cut\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                                    "--b\r\nContent-Type: text/plain\r\n\r\nfirst part\r\n"
                                    "--b\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw0KG");
    EXPECT_TRUE(has(text, "first part")) << text;
    EXPECT_TRUE(has(text, "[添付ファイル] (名前なし) (image/png, 6 バイト)")) << text;
    EXPECT_TRUE(has(text, "[注意] base64 のデータが途中で切れています")) << text;
    EXPECT_TRUE(has(text, "[注意] メッセージが途中で切れています")) << text;
}

TEST(BadInput, BoundaryThatNeverClosesStillShowsEveryPart)
{
    const std::string text = render("Content-Type: multipart/mixed; boundary=b\r\n\r\n"
                                    "--b\r\n\r\none\r\n--b\r\n\r\ntwo\r\n");
    EXPECT_TRUE(has(text, "one\n")) << text;
    EXPECT_TRUE(has(text, "two\n")) << text;
    EXPECT_TRUE(has(text, "[注意]")) << text;
}

TEST(BadInput, BrokenBase64IsNoted)
{
    // Without the two "!" the data is an intact base64 text, so the word comes out whole and the
    // note counts exactly 2 characters.
    const std::string text = render("Content-Type: text/plain; charset=us-ascii\r\nContent-Transfer-Encoding: base64\r\n"
                                    "\r\naGVs!!bG8=\r\n");
    EXPECT_TRUE(has(text, "hello")) << text;
    EXPECT_TRUE(has(text, "[注意] base64 の中の不正な文字 2 個を読み飛ばしました")) << text;
}

TEST(BadInput, UnknownCharsetIsNotedAndDetected)
{
    // The label names no known charset, so the bytes themselves have to lead to EUC-JP.
    const std::string text = render("Content-Type: text/plain; charset=x-unheard-of\r\n\r\n\xA4\xA2\xA4\xA4\r\n");
    EXPECT_TRUE(has(text, "あい")) << text;
    EXPECT_TRUE(has(text, "[注意] 文字コード \"x-unheard-of\" は不明のため、EUC-JP として表示しています")) << text;
}

// Parts whose charset goes to iconv, which writes characters that are no
// UTF-8 for them: each becomes U+FFFD (the geta mark in Shift JIS), with a
// note, in plain text and in HTML alike.
struct IconvOutputCase {
    // Becomes part of the gtest name through the generator below, so it may hold only letters,
    // digits and underscores and must be unique in the table.
    const char* name;
    std::string message;
    std::string text;  // UTF-8, LF line ends
    // The end of the rendering without its last line feed. It may leave out the start of the note,
    // as the first case does because its label holds a byte that is no valid text.
    std::string note;
};

// The first label is written as two literals because a hex escape takes every hex digit that
// follows, and "f8" would be read as part of it. Its body has the form of one four-byte UTF-8
// sequence but lies above U+10FFFF, so one character is replaced. The plain UCS-4 body is 16
// bytes, four units: "A", two values beyond Unicode and a line feed, which gives the 2 in its
// note.
const IconvOutputCase kIconvOutputCases[] = {
    {"LabelReadAsUtf8", "n:\nContent-Type:text/l;charset=ut\xFF" "f8\n\n\xF6\xBC\x90\x98", "\n\uFFFD\n",
     "と内容が合わない文字 1 個を置き換えました"},
    {"Ucs4PlainText", "Content-Type: text/plain; charset=UCS-4\nContent-Transfer-Encoding: base64\n\nAAAAQQARAAB/////AAAACg==\n",
     "\nA\uFFFD\uFFFD\n", "文字コード \"UCS-4\" と内容が合わない文字 2 個を置き換えました"},
    // "<p>a", U+110000, U+7FFFFFFF, "b</p>" in UCS-4.
    {"Ucs4Html", "Content-Type: text/html; charset=UCS-4\nContent-Transfer-Encoding: base64\n\n"
                 "AAAAPAAAAHAAAAA+AAAAYQARAAB/////AAAAYgAAADwAAAAvAAAAcAAAAD4=\n",
     "\na\uFFFD\uFFFDb\n", "文字コード \"UCS-4\" と内容が合わない文字 2 個を置き換えました"},
};

class IconvOutput : public ::testing::TestWithParam<IconvOutputCase> {};

TEST_P(IconvOutput, IsReplacedWhereItIsNoUtf8WithANote)
{
    const IconvOutputCase& c = GetParam();
    const std::string utf8 = mime::renderMessageBytes(c.message, mime::OutputCode::Utf8);
    const std::string text = withLineFeeds(utf8);
    // ASSERT, because the substr() below throws when the rendering is shorter than the expected
    // text.
    ASSERT_TRUE(text.starts_with(c.text)) << text;
    EXPECT_TRUE(has(text.substr(c.text.size()), "[注意] 文字コード \"")) << text;
    EXPECT_TRUE(text.ends_with(c.note + "\n")) << text;
    std::string sjis;
    // Converts the untouched rendering and not the LF version: the Shift JIS output is compared
    // byte for byte, line ends included.
    mime::appendShiftJis(utf8, sjis);
    EXPECT_EQ(mime::renderMessageBytes(c.message, mime::OutputCode::ShiftJis), sjis);
    EXPECT_TRUE(has(sjis, "\x81\xAC")) << "the geta mark";
}

INSTANTIATE_TEST_SUITE_P(BadInput, IconvOutput, ::testing::ValuesIn(kIconvOutputCases),
                         [](const ::testing::TestParamInfo<IconvOutputCase>& test) { return std::string(test.param.name); });

TEST(BadInput, NothingLikeAMessage)
{
    // These inputs have no agreed rendering; the test asks only that no exception leaves the
    // renderer.
    EXPECT_NO_THROW(render(""));
    // The length is passed because the first byte is NUL, where a plain C string would end at
    // once.
    EXPECT_NO_THROW(render(std::string("\0\xFF\x1B$B\r\n\r\n--", 10)));
    EXPECT_NO_THROW(render("Content-Type: multipart/mixed\r\n\r\nno boundary parameter\r\n"));
    EXPECT_NO_THROW(render("Content-Type: message/rfc822\r\n\r\n"));
}

TEST(BadInput, HundredThousandPartsAreCutWithANote)
{
    std::string message = "Subject: many\r\nContent-Type: multipart/mixed; boundary=x\r\n\r\n";
    for (int i = 0; i < 100000; ++i)
        message += "--x\r\nContent-Type: text/plain\r\n\r\npart " + std::to_string(i) + "\r\n";
    message += "--x--\r\n";
    const std::string text = renderFile(message);
    EXPECT_TRUE(has(text, "part 0\n")) << text.substr(0, 200);
    // The line feed in the searched text matters: "part 9998" alone would also be found in "part
    // 99980". The bound counts boundary lines, and the test leaves the part right at the edge,
    // 9999, unchecked.
    EXPECT_TRUE(has(text, "part 9998\n"));
    EXPECT_FALSE(has(text, "part 10000\n"));
    EXPECT_TRUE(has(text, "[注意] 区切り行が 10000 を超えるため、それ以降のパートは省略しました"));
}

TEST(BadInput, MultipartsNestedTenThousandDeep)
{
    constexpr int kDepth = 10000;
    std::string message = "Subject: deep\r\nContent-Type: multipart/mixed; boundary=b0\r\n\r\n";
    // Level i opens boundary b<i> and declares b<i+1> for the level inside it, so the text part
    // after the loop belongs to b10000. The closing lines then run from the innermost boundary out
    // to b0.
    for (int i = 0; i < kDepth; ++i)
        message += "--b" + std::to_string(i) + "\r\nContent-Type: multipart/mixed; boundary=b" +
                   std::to_string(i + 1) + "\r\n\r\n";
    message += "--b" + std::to_string(kDepth) + "\r\nContent-Type: text/plain\r\n\r\nat the bottom\r\n";
    for (int i = kDepth; i >= 0; --i)
        message += "--b" + std::to_string(i) + "--\r\n";
    const std::string text = renderFile(message);
    // Just the outer header is required; how much of the nesting is shown is left open.
    EXPECT_TRUE(has(text, "Subject: deep\n")) << text.substr(0, 200);
}

TEST(BadInput, AttachedMessagesNestedTenThousandDeepAreCutWithANote)
{
    std::string message;
    // Each message is the whole body of the one before, so the depth grows with no boundary lines
    // and the bound on those cannot stop it.
    for (int i = 0; i < 10000; ++i)
        message += "Subject: level " + std::to_string(i) + "\r\nContent-Type: message/rfc822\r\n\r\n";
    message += "Subject: last\r\n\r\nbody\r\n";
    const std::string text = renderFile(message);
    EXPECT_TRUE(has(text, "Subject: level 0\n"));
    EXPECT_TRUE(has(text, "[注意] 添付されたメッセージの入れ子が深すぎるため、これより内側は表示しません"));
}

TEST(BadInput, HeaderLineOfHundredMebibytesIsCutWithANote)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("mime-long-header-" + std::to_string(::getpid()) + ".eml")).string();
    {
        // The inner scope closes the stream before the file is read. One block of 1 MiB is written
        // 100 times, so the test never holds the whole header line itself.
        std::ofstream out(path, std::ios::binary);
        out << "From: a@example.jp\r\nSubject: ";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            out << block;
        out << "\r\n\r\nthe body\r\n";
    }
    std::string text, error;
    const bool read = mime::renderMessageFile(path, mime::OutputCode::Utf8,
                                              [&](std::string_view bytes) { text.append(bytes); }, error);
    std::remove(path.c_str());
    ASSERT_TRUE(read) << error;
    // This text does not go through withLineFeeds(), so the fragments carry CR LF.
    EXPECT_TRUE(has(text, "From: a@example.jp\r\n"));
    EXPECT_TRUE(has(text, "the body\r\n"));
    EXPECT_TRUE(has(text, "[注意] 1 行が長すぎるため、各行の 1 MiB 以降を省略しました"));
    // The kept part of the line is 1 MiB, so anything near the 100 MiB put in would mean that the
    // cut did not work.
    EXPECT_LT(text.size(), 3u << 20);
}

// Adds nothing between the copies: the caller's line has to bring its own line end.
std::string repeated(const std::string& line, int times)
{
    std::string lines;
    for (int i = 0; i < times; ++i)
        lines += line;
    return lines;
}

// Header blocks of any shape are cut where their lines go past the bound
// (the objects that GMime makes of them take some 600 bytes a line): the
// header lines before the cut and every body are still rendered.
struct HeaderCutCase {
    const char* name;
    std::string message;
    // Each entry must occur somewhere in the rendering. An entry that spans several lines also
    // proves that nothing stands between them.
    std::vector<std::string> shown;  // lines of the rendering, LF line ends
    const char* note;
};

const char* const kLinesNote = "[注意] ヘッダー行が 10000 を超えるため、それ以降のヘッダー行は省略しました\n";
const char* const kBytesNote = "[注意] ヘッダーが 1.5 MiB を超えるため、それ以降のヘッダー行は省略しました\n";

// The repeated 20000 lines are twice the line bound, whether they are fields, folded
// continuations, or headers of a part or an attached message. "LongLines" has just four header
// lines but about 3 MiB, so it meets the byte bound instead. "FoldedLines" checks two separate
// fragments, because the shortened Subject stands between them and its length is not fixed here.
const HeaderCutCase kHeaderCutCases[] = {
    {"TheMessagesHeader", "From: a@example.jp\r\n" + repeated("X: v\r\n", 20000) + "Subject: late\r\n\r\nthe body\r\n",
     {"From: a@example.jp\n\nthe body\n"}, kLinesNote},
    {"FoldedLines", "From: a@example.jp\nSubject: s\n" + repeated(" v\n", 20000) + "\nthe body\n",
     {"From: a@example.jp\n", "\nthe body\n"}, kLinesNote},
    {"APartsHeader",
     "Subject: s\nContent-Type: multipart/mixed; boundary=b\n\n--b\n" + repeated("X: v\n", 20000) +
         "\npart one\n--b\nContent-Type: text/plain\n\npart two\n--b--\n",
     {"Subject: s\n\npart one\n\npart two\n"}, kLinesNote},
    {"AnAttachedMessagesHeader",
     "Subject: s\nContent-Type: message/rfc822\n\nSubject: inner\n" + repeated("X: v\n", 20000) + "\ninner body\n",
     {"│ Subject: inner\n│ \n│ inner body\n└─\n"}, kLinesNote},
    {"LongLines", "From: a@example.jp\n" + repeated("X: " + std::string(1 << 20, 'x') + "\n", 3) + "\nthe body\n",
     {"From: a@example.jp\n\nthe body\n"}, kBytesNote},
};

class HeaderCut : public ::testing::TestWithParam<HeaderCutCase> {};

TEST_P(HeaderCut, KeepsTheBodiesWithANote)
{
    const HeaderCutCase& c = GetParam();
    const std::string text = render(c.message);
    for (const std::string& shown : c.shown)
        EXPECT_TRUE(has(text, shown)) << shown << " in " << text.substr(0, 400);
    EXPECT_TRUE(has(text, c.note)) << text.substr(0, 400);
    // Only the first case has a header with this word behind the cut. The check runs for every
    // case, so a new one must not use the word in text that stays visible.
    EXPECT_FALSE(has(text, "late")) << "the headers after the cut are left out";
    EXPECT_EQ(renderFile(c.message), text);
}

INSTANTIATE_TEST_SUITE_P(BadInput, HeaderCut, ::testing::ValuesIn(kHeaderCutCases),
                         [](const ::testing::TestParamInfo<HeaderCutCase>& test) { return std::string(test.param.name); });

// Lines that only look like header lines, and header lines up to the bound,
// are all given to GMime.
TEST(BadInput, LinesWithinTheBoundsOrInBodiesAreNotCut)
{
    // No boundary is declared, so "--x" and the lines after it are plain body text, although there
    // are more of them than the header bound allows.
    const std::string bodyAfterDashes = "Subject: s\n\n--x\n" + repeated("key: value\n", 20000) + "last: line\n";
    const std::string bodyText = render(bodyAfterDashes);
    EXPECT_TRUE(has(bodyText, "last: line\n"));
    EXPECT_FALSE(has(bodyText, "[注意]")) << bodyText.substr(bodyText.size() - 200);

    // Each line's eight base64 characters are 6 bytes, and 20000 * 6 gives the 120,000 in the
    // expected line. In this encoded form they must not be counted as header lines.
    const std::string encodedMessage = "Subject: s\nContent-Type: message/rfc822; name=m.eml\nContent-Transfer-Encoding: base64\n\n" +
                                       repeated("WDogdmFs\n", 20000);
    const std::string encodedText = render(encodedMessage);
    EXPECT_TRUE(has(encodedText, "(message/rfc822, 120,000 バイト)")) << encodedText;
    EXPECT_FALSE(has(encodedText, "[注意]")) << encodedText;

    // From, 9998 fields and Subject make exactly 10000 lines, the largest header that is still
    // kept whole; one more would be cut.
    const std::string atTheBound = "From: a@example.jp\n" + repeated("X: v\n", 9998) + "Subject: last\n\nthe body\n";
    const std::string boundText = render(atTheBound);
    EXPECT_TRUE(has(boundText, "Subject: last\n\nthe body\n")) << boundText;
    EXPECT_FALSE(has(boundText, "[注意]")) << boundText;
}

TEST(BadInput, LongBase64LineIsKeptWhole)
{
    std::string message = "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    // 3 MiB of base64 on one line is 3,145,728 characters, and 3 / 4 of that is the 2,359,296
    // bytes expected. The cut at 1 MiB a line must leave such a body alone, or the size would come
    // out smaller.
    message += std::string(3 << 20, 'Q') + "\r\n";
    const std::string text = render(message);
    EXPECT_TRUE(has(text, "(application/octet-stream, 2,359,296 バイト)")) << text;
    EXPECT_FALSE(has(text, "長すぎる"));
}

TEST(BadInput, FileThatCannotBeOpenedIsAnError)
{
    std::string error;
    bool called = false;
    EXPECT_FALSE(mime::renderMessageFile("/nonexistent/x.eml", mime::OutputCode::Utf8,
                                         [&](std::string_view) { called = true; }, error));
    EXPECT_FALSE(error.empty());
    // A failed open must not hand over partial output, so the callback may not run even once.
    EXPECT_FALSE(called);
    // A directory is a second way to fail, since it exists but cannot be read as a file. The error
    // text is not checked again, as the string still holds the one from the first call.
    EXPECT_FALSE(mime::renderMessageFile("/", mime::OutputCode::Utf8, [&](std::string_view) { called = true; }, error));
    EXPECT_FALSE(called);
}

}  // namespace
