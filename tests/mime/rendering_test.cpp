// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The rendering of real-world mail forms, each against the text its sender
// wrote.

#include "mime/mime_render.h"

#include "mime/utf8_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Renders whole messages with mime::renderMessageBytes, some read from fixture files and some
// built in place, and compares the result with the exact text wanted. Most tests go through
// rendered, which turns CR LF into LF so that the texts stay readable; the Shift JIS tests look at
// the raw bytes instead. Shown headers come first, then an empty line, then the parts in order,
// with a note line for each attachment and a frame around each attached message.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// MIME_DATA is the fixture directory, set by the build. A file that cannot be opened reads as an
// empty string, so a wrong name shows up as a text that does not match.
std::string fixture(const std::string& name) { return slurp(std::string(MIME_DATA) + "/" + name); }

// The rendering with LF line ends, for comparing with the texts below.
std::string rendered(const std::string& message, mime::OutputCode code = mime::OutputCode::Utf8)
{
    std::string text = mime::renderMessageBytes(message, code);
    std::string lf;
    // Only a CR directly before an LF is dropped; a lone CR stays in the text and makes the
    // comparison fail.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

struct Form {
    const char* name;
    const char* file;
    const char* text;
};

// The texts hold the notes in the renderer's own words: attachment lines with type and size, and
// the line that says which charset was used when the label does not fit. The signs + & % = in the
// Base64 and ASCII rows must come through untouched. In the framed message even an empty line
// carries the prefix with its blank.
const Form kForms[] = {
    {"EncodedWordsWithRow13InEveryHeader", "subject-row13.eml",
     "From: 山田太郎 <yamada@example.jp>\n"
     "To: 鈴木① <suzuki@example.jp>, sato@example.jp\n"
     "Cc: ㈱空文 <info@example.co.jp>\n"
     "Date: Tue, 1 Apr 2008 09:30:00 +0900\n"
     "Subject: ①会議のお知らせ（第２回）㈱\n"
     "\n"
     "皆様\n\n①日時：４月１日\n②場所：第３会議室\n㈱空文 総務部\n"},
    {"Base64ShiftJisBodyKeepsFormCharacters", "base64-sjis.eml",
     "From: sender@example.jp\nTo: you@example.jp\nDate: Wed, 2 Apr 2008 10:00:00 +0900\nSubject: 見積書の件\n\n"
     "お世話になります。\n金額は 1,000円+税 & 送料 50%OFF=3D です。\n①②③ ㈱ ～\n"},
    {"QuotedPrintableJisJoinedAcrossSoftBreak", "qp-jis.eml",
     "From: qp@example.jp\nDate: Thu, 3 Apr 2008 11:00:00 +0900\nSubject: QP JIS\n\n"
     "こんにちは、quoted-printable の本文です。\n二行目です。\n"},
    {"PhoneMailWithHalfWidthKana", "phone-kana.eml",
     "From: phone@docomo.example.ne.jp\nDate: Fri, 4 Apr 2008 12:00:00 +0900\nSubject: ｹｰﾀｲ\n\n"
     "ｺﾝﾆﾁﾊ｡ｹｰﾀｲからです。\nｺﾝﾆﾁﾊ OK\n"},
    {"EightBitEucLabelledIso2022Jp", "euc-labelled-jis.eml",
     "From: list@example.jp\nDate: Sat, 5 Apr 2008 13:00:00 +0900\nSubject: [ml:00123] EUC\n\n"
     "メーリングリストの投稿です。\n半角ｶﾅも少し。\n"
     "[注意] 文字コード ISO-2022-JP と内容が合わないため、EUC-JP として表示しています\n"},
    {"AsciiLabelledIso2022JpStaysAscii", "ascii-labelled-jis.eml",
     "From: ascii@example.com\nDate: Sun, 6 Apr 2008 14:00:00 +0900\nSubject: Meeting at 10:00\n\n"
     "Hello,\nthe price is 100+50 & the rate is 20%25 off; a=3D b.\n"},
    {"MultipartWithImageAttachments", "multipart-image.eml",
     "From: 佐藤 <sato@example.jp>\nTo: you@example.jp\nDate: Mon, 7 Apr 2008 15:00:00 +0900\n"
     "Subject: 写真を送ります\n\n"
     "写真を２枚添付します。\n"
     "[添付ファイル] 写真①.png (image/png, 66 バイト)\n"
     "[添付ファイル] 旅行.jpg (image/jpeg, 262 バイト)\n"},
    {"HtmlOnlyTurnedIntoText", "html-only.eml",
     "From: shop@example.com\nDate: Tue, 8 Apr 2008 16:00:00 +0900\nSubject: お知らせ\n\n"
     "こんにちは&さようなら\n二行目\n三行目\n表 ①\n"},
    {"Utf8Base64", "utf8-base64.eml",
     "From: 田中 <tanaka@example.jp>\nDate: Wed, 9 Apr 2008 17:00:00 +0900\nSubject: 絵文字😀と①\n\n"
     "UTF-8 の本文です。😀 ①\n"},
    {"BounceWithTheOriginalFramed", "bounce.eml",
     "From: Mail Delivery System <MAILER-DAEMON@example.jp>\nTo: yamada@example.jp\n"
     "Date: Thu, 10 Apr 2008 09:00:05 +0900\nSubject: Undelivered Mail Returned to Sender\n\n"
     "This is the mail system.\n<nobody@example.org>: user unknown\n\n"
     "Reporting-MTA: dns; mx.example.jp\n\nFinal-Recipient: rfc822; nobody@example.org\nAction: failed\n"
     "Status: 5.1.1\n\n"
     "┌─ 添付されたメッセージ (message/rfc822)\n"
     "│ From: 山田 <yamada@example.jp>\n│ To: nobody@example.org\n"
     "│ Date: Thu, 10 Apr 2008 09:00:00 +0900\n│ Subject: お問い合わせ①\n│ \n│ 元のメールの本文です。\n└─\n"},
    {"AlternativeShowsThePlainText", "alternative.eml",
     "From: alt@example.jp\nDate: Fri, 11 Apr 2008 10:00:00 +0900\nSubject: alt\n\nテキスト版です。\n"},
    {"BrokenEncodedWordsInQuotesWithoutBlanksAnyCase", "broken-words.eml",
     "From: 高橋 <takahashi@example.jp>\nDate: Sun, 13 Apr 2008 12:00:00 +0900\nSubject: Re:返信\n\nok\n"},
};

class RealWorldForm : public ::testing::TestWithParam<Form> {};

TEST_P(RealWorldForm, RendersWhatTheSenderWrote)
{
    EXPECT_EQ(rendered(fixture(GetParam().file)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Mail, RealWorldForm, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Form>& test) { return std::string(test.param.name); });

TEST(ShiftJisRendering, RowThirteenComesOutAsCodePage932Bytes)
{
    const std::string text = mime::renderMessageBytes(fixture("subject-row13.eml"), mime::OutputCode::ShiftJis);
    // Code page 932 holds row 13 from lead byte 0x87 on, so ① is 87 40 and ㈱ is 87 8A.
    EXPECT_NE(text.find("Subject: \x87\x40"), std::string::npos);  // ①
    EXPECT_NE(text.find("\x87\x8A\x8B\xF3\x95\xB6"), std::string::npos);  // ㈱空文
}

TEST(ShiftJisRendering, LinesEndInCrLf)
{
    const std::string text = mime::renderMessageBytes(fixture("qp-jis.eml"), mime::OutputCode::ShiftJis);
    // The From line has 19 characters; CR, LF and the D of Date make 22.
    EXPECT_EQ(text.substr(0, 22), "From: qp@example.jp\r\nD");
    // The first LF of all must be the second byte of the first CR LF, so no lone LF comes before
    // it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST(ShiftJisRendering, CharacterOutsideCodePage932BecomesGeta)
{
    const std::string text = mime::renderMessageBytes(fixture("utf8-base64.eml"), mime::OutputCode::ShiftJis);
    // The emoji is one code point of four UTF-8 bytes and gives one geta mark, 81 AC, while the
    // blank and the ① behind it are kept.
    EXPECT_NE(text.find("\x82\xC5\x82\xB7\x81\x42\x81\xAC \x87\x40"), std::string::npos);  // です。〓 ①
}

TEST(ShiftJisRendering, CarrierPictographsKeepTheirBytes)
{
    // Row 0x75 lies 0x54 after 0x21; half of that added to 0x81 is 0xAB, and 0x40 more, as it is
    // past 0x9F, gives the lead byte 0xEB. Cells 0x21 and 0x22 give the trail bytes 0x40 and 0x41.
    const std::string text = mime::renderMessageBytes(fixture("pictographs.eml"), mime::OutputCode::ShiftJis);
    // JIS row 0x75 by the decoder's arithmetic, and a user-defined character of Shift JIS.
    EXPECT_NE(text.find("\x82\xCD\x82\xEA \xEB\x40\xEB\x41\r\n"), std::string::npos);
    EXPECT_NE(text.find("\x82\xCD\x82\xEA \xF8\x9F\r\n"), std::string::npos);
}

TEST(Utf8Rendering, CarrierPictographsStayInPrivateUse)
{
    const std::string text = rendered(fixture("pictographs.eml"));
    // The low byte of U+F7EB is the lead byte 0xEB, and @ is the trail byte 0x40, so both bytes
    // can still be read from the text.
    EXPECT_NE(text.find("はれ \xEF\x9F\xAB@"), std::string::npos);  // U+F7EB, then the trail byte
    // F8 9F is character 8 * 188 + 94 = 1598, or 0x63E, of the user-defined range that starts with
    // F0 40 at U+E000.
    EXPECT_NE(text.find("はれ \xEE\x98\xBE"), std::string::npos);   // U+E63E
}

TEST(Rendering, HeadersMissingFromTheMessageAreLeftOut)
{
    // Absent From, To and Date leave no empty labels behind.
    EXPECT_EQ(rendered("Subject: only\r\n\r\nbody\r\n"), "Subject: only\n\nbody\n");
}

TEST(Rendering, RawIso2022JpHeaderIsDecoded)
{
    // The empty line after the headers is there even when the body is empty.
    EXPECT_EQ(rendered("Subject: \x1B$B$\"\x1B(B\r\n\r\n"), "Subject: あ\n\n");
}

TEST(Rendering, RawShiftJisHeaderIsDecoded)
{
    // The header names no charset, and 0x82 cannot start a UTF-8 character, so the bytes
    // themselves have to show that this is Shift JIS.
    EXPECT_EQ(rendered("Subject: \x82\xA0\x82\xA2\r\n\r\n"), "Subject: あい\n\n");
}

TEST(Rendering, PartWithoutCharsetIsDetected)
{
    // The message has none of the shown headers, so the rendering starts with the empty line
    // alone.
    const std::string message = "Content-Type: text/plain\r\n\r\n\x82\xB1\x82\xEA\x82\xCD\x8E\x8E\x8C\xB1\r\n";
    EXPECT_EQ(rendered(message), "\nこれは試験\n");
}

// Mailers' labels that iconv knows under other names: Korean as Windows
// labels it, and GBK labelled as GB2312 (瑠 is in GBK only).
TEST(Rendering, OtherCharsetsUnderTheirMailersLabels)
{
    // The trail byte 8A of 瑠 lies below A1, where those of GB 2312 begin, so a strict reading of
    // the label would lose the character.
    const struct {
        const char* label;
        const char* bytes;
        const char* text;
    } parts[] = {
        {"ks_c_5601-1987", "\xC7\xD1\xB1\xB9\xBE\xEE", "한국어"},
        {"gb2312", "\xD6\xD0\xAC\x8A", "中瑠"},
        {"Big5", "\xA4\xA4\xA4\xE5", "中文"},
    };
    for (const auto& part : parts) {
        const std::string message = std::string("Content-Type: text/plain; charset=") + part.label + "\r\n\r\n" +
                                    part.bytes + "\r\n";
        EXPECT_EQ(rendered(message), std::string("\n") + part.text + "\n") << part.label;
    }
}

TEST(Rendering, TextPartsAreSeparatedByAnEmptyLineAttachmentsFollowTheirText)
{
    // A part whose boundary line is followed by an empty line has no headers and is plain text by
    // default. The CR LF before a boundary belongs to the boundary, which leaves 3 bytes for GIF.
    const std::string message = "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
                                "--b\r\n\r\none\r\n--b\r\nContent-Type: image/gif; name=a.gif\r\n\r\nGIF\r\n"
                                "--b\r\n\r\ntwo\r\n--b--\r\n";
    EXPECT_EQ(rendered(message), "\none\n[添付ファイル] a.gif (image/gif, 3 バイト)\n\ntwo\n");
}

TEST(Rendering, TextAttachmentIsNotDumped)
{
    const std::string message =
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nbody\r\n"
        "--b\r\nContent-Type: text/csv; name=data.csv\r\nContent-Disposition: attachment\r\n\r\na,b\r\n1,2\r\n--b--\r\n";
    // The disposition decides here, as text/csv could be shown as text. The size is 3 + 2 + 3 = 8
    // bytes, with the line end between the rows but not the last one.
    EXPECT_EQ(rendered(message), "\nbody\n[添付ファイル] data.csv (text/csv, 8 バイト)\n");
}

TEST(Rendering, ControlCharactersInNamesAndHeadersStayOnTheirLine)
{
    // Decoded line ends must not start a new line, or a name could pass for a line of its own.
    // Each such byte becomes a blank: one for the 0A in the subject, two for the 0D 0A in the file
    // name.
    const std::string message = "Subject: =?UTF-8?Q?a=0Ab=1Bc?=\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: image/gif\r\nContent-Disposition: attachment; filename*=UTF-8''x%0D%0Ay.gif\r\n"
                                "\r\nGIF\r\n--b--\r\n";
    // A stray ESC is no escape sequence: it shows as U+FFFD.
    EXPECT_EQ(rendered(message), "Subject: a b\uFFFDc\n\n[添付ファイル] x  y.gif (image/gif, 3 バイト)\n");
}

// A damaged header (here a CR alone, which GMime does not take for a line
// end) can put bytes that are no UTF-8 into a part's type, as GMime gives
// it; the attachment line shows U+FFFD for each, as the rest of the
// message does.
TEST(Rendering, BytesOfADamagedTypeThatAreNoUtf8ShowAsReplacements)
{
    // F6 is above F4, the highest lead byte of UTF-8, so the three bytes after it continue nothing
    // and each of the four gets its own U+FFFD.
    const std::string message = "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: image/png\r\xF6\xBC\x90\x96\r\n\r\nPNG\r\n--b--\r\n";
    const std::string shown = rendered(message);
    EXPECT_EQ(shown, "\n[添付ファイル] (名前なし) (image/png\uFFFD\uFFFD\uFFFD\uFFFD, 3 バイト)\n");
    // Checked apart from the exact text, since the output as a whole must be valid UTF-8 whatever
    // bytes the part's type holds.
    EXPECT_TRUE(mime::validUtf8(shown));
}

TEST(Rendering, AttachmentWithoutNameSaysSo)
{
    // The size counts decoded bytes: eight Base64 characters with one padding sign give 5.
    const std::string message = "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                                "JVBERi0=\r\n--b--\r\n";
    EXPECT_EQ(rendered(message), "\n[添付ファイル] (名前なし) (application/pdf, 5 バイト)\n");
}

TEST(Rendering, AlternativeWithoutPlainTextShowsTheHtml)
{
    // The last alternative is of a type that is not shown, so the HTML before it is chosen, and
    // the other gets no attachment line.
    const std::string message = "Content-Type: multipart/alternative; boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>one</p><p>two</p>\r\n"
                                "--b\r\nContent-Type: application/x-other\r\n\r\nxx\r\n--b--\r\n";
    EXPECT_EQ(rendered(message), "\none\ntwo\n");
}

TEST(Rendering, AlternativeWithABlankPlainTextShowsTheHtml)
{
    // The plain part exists but holds only a blank and line ends, so the choice has to look at the
    // decoded content and not at the type alone.
    const std::string message = "Content-Type: multipart/alternative; boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n \r\n\r\n"
                                "--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>one</p>\r\n--b--\r\n";
    EXPECT_EQ(rendered(message), "\none\n");
}

TEST(Rendering, NestedAttachedMessagesAreFramedInsideEachOther)
{
    // Each message is the whole body of the one around it. Each frame adds its own bar to the
    // prefix, so the innermost text carries two, and the line that closes a frame carries only the
    // bars of the frames outside it.
    const std::string message = "Subject: outer\r\nContent-Type: message/rfc822\r\n\r\n"
                                "Subject: middle\r\nContent-Type: message/rfc822\r\n\r\n"
                                "Subject: inner\r\n\r\ntext\r\n";
    EXPECT_EQ(rendered(message), "Subject: outer\n\n"
                                 "┌─ 添付されたメッセージ (message/rfc822)\n"
                                 "│ Subject: middle\n│ \n"
                                 "│ ┌─ 添付されたメッセージ (message/rfc822)\n"
                                 "│ │ Subject: inner\n│ │ \n│ │ text\n│ └─\n"
                                 "└─\n");
}

}  // namespace
