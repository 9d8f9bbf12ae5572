// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Header values: encoded words in their real-world forms.

#include "mime/header_text.h"

#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Holds decoded header values against the UTF-8 text they should give, for unstructured values,
// address lists and attachment file names. The fixture owns one set of GMime parser options per
// test, and every decoding call is given it. File names are looked up on a part, so that test
// first parses a small one from memory; the other values go in as plain strings.
class HeaderText : public ::testing::Test {
protected:
    // GMime must be initialised before any other call into it, so this runs once, ahead of the
    // first SetUp.
    static void SetUpTestSuite() { g_mime_init(); }
    void SetUp() override { options_ = mime::newParserOptions(); }
    // The options are no GObject, so they go back through their own free function and not
    // g_object_unref.
    void TearDown() override { g_mime_parser_options_free(options_); }
    GMimeParserOptions* options_ = nullptr;
};

// The name only labels a failure, as the rows run inside one test.
struct Value {
    const char* name;
    const char* raw;
    const char* text;
};

// ISO-2022-JP words: "GyRCJCIbKEI=" is ESC $ B あ ESC ( B, "GyRCLSEbKEI=" is ESC $ B ① ESC ( B.
const Value kUnstructured[] = {
    {"BWord", "=?ISO-2022-JP?B?GyRCJCIbKEI=?=", "あ"},
    {"QWord", "=?iso-2022-jp?q?=1B$B$\"=1B(B?=", "あ"},
    {"LowerCaseEncoding", "=?ISO-2022-JP?b?GyRCJCIbKEI=?=", "あ"},
    {"AdjacentWordsJoined", "=?ISO-2022-JP?B?GyRCJCIbKEI=?= \r\n =?ISO-2022-JP?B?GyRCLSEbKEI=?=", "あ①"},
    {"WordsBetweenText", "Re: =?ISO-2022-JP?B?GyRCJCIbKEI=?= (2)", "Re: あ (2)"},
    {"WordWithoutBlankBefore", "Re:=?ISO-2022-JP?B?GyRCJCIbKEI=?=", "Re:あ"},
    {"ShiftJisWordWithRow13", "=?Shift_JIS?B?h0CHig==?=", "①㈱"},
    {"Windows31jWord", "=?windows-31j?B?h0A=?=", "①"},
    {"EucWord", "=?EUC-JP?B?pKKtoQ==?=", "あ①"},
    {"Utf8Word", "=?UTF-8?B?44GC?=", "あ"},
    {"RawIso2022Jp", "\x1B$B$\"\x1B(B abc", "あ abc"},
    {"WordNamingACharsetThatDoesNotExist", "=?x-nowhere?B?QUJD?= z", "ABC z"},
    // 日本語の件名 split by mailers between two words, inside a character
    // and after padding.
    {"Iso2022JpSplitInsideAnEscape", "=?ISO-2022-JP?B?GyRCRnxLXA==?= =?ISO-2022-JP?B?OGwkTjdvTD4bKEI=?=", "日本語の件名"},
    {"ShiftJisSplitInsideACharacter", "=?Shift_JIS?B?k/qWe4w=?= =?Shift_JIS?B?6oLMjI+WvA==?=", "日本語の件名"},
    {"EucSplitInsideACharacter", "=?EUC-JP?B?xvzL3Lg=?= =?EUC-JP?B?7KTOt+/Mvg==?=", "日本語の件名"},
    {"Utf8SplitInsideACharacterAfterPadding", "=?UTF-8?B?5pel5g==?=\r\n =?UTF-8?B?nKzoqp7jga7ku7blkI0=?=", "日本語の件名"},
    {"Iso2022JpWordLeftInJisModeBeforeText", "=?ISO-2022-JP?B?GyRCJDMkcw==?= (2)", "こん (2)"},
    {"Utf8QWordsSplitInsideACharacter", "=?UTF-8?Q?=E6=97=A5=E6?= =?UTF-8?Q?=9C=AC=E8=AA=9E?=", "日本語"},
};

TEST_F(HeaderText, UnstructuredValues)
{
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that fails.
    for (const Value& v : kUnstructured)
        EXPECT_EQ(mime::decodeUnstructured(options_, v.raw), v.text) << v.name;
}

TEST_F(HeaderText, AddressesWithWordsInsideQuotes)
{
    // The quotes around the word go away with the decoding, and the second address stays as it
    // was, after a comma and a blank.
    EXPECT_EQ(mime::decodeAddresses(options_, "\"=?ISO-2022-JP?B?GyRCJCIbKEI=?=\" <a@example.jp>, b@example.jp"),
              "あ <a@example.jp>, b@example.jp");
}

TEST_F(HeaderText, AddressListThatDoesNotParseIsShownAsText)
{
    // A lone encoded word holds no address, so the value falls back to decoded text instead of an
    // empty list.
    EXPECT_EQ(mime::decodeAddresses(options_, "=?ISO-2022-JP?B?GyRCJCIbKEI=?="), "あ");
}

TEST_F(HeaderText, FileNamesFromEveryPlace)
{
    struct Name {
        const char* headers;
        const char* name;
    };
    // In the first row the percent codes give ESC $ B, 2D 21, ESC ( B, which is row 13, cell 1: ①.
    // The second joins two numbered pieces, of which only the first is percent-encoded. The last
    // has no name anywhere and gives an empty string.
    const Name names[] = {
        {"Content-Disposition: attachment; filename*=iso-2022-jp''%1B%24B%2D%21%1B%28B.txt\r\n", "①.txt"},
        {"Content-Disposition: attachment; filename*0*=Shift_JIS''%87%40; filename*1=.doc\r\n", "①.doc"},
        {"Content-Disposition: attachment; filename=\"=?ISO-2022-JP?B?GyRCLSEbKEI=?=.jpg\"\r\n", "①.jpg"},
        {"Content-Type: image/gif; name=\"=?ISO-2022-JP?B?GyRCJCIbKEI=?=.gif\"\r\n", "あ.gif"},
        {"Content-Disposition: attachment; filename=\"=?UTF-8?B?5pel5g==?= =?UTF-8?B?nKzoqp4=?=.txt\"\r\n", "日本語.txt"},
        {"Content-Type: application/pdf\r\n", ""},
    };
    for (const Name& n : names) {
        // Each row ends its own header line, so the CR LF added here is the empty line that closes
        // the headers, and x is the body.
        const std::string message = std::string(n.headers) + "\r\nx\r\n";
        GMimeStream* stream = g_mime_stream_mem_new_with_buffer(message.data(), message.size());
        GMimeParser* parser = g_mime_parser_new_with_stream(stream);
        GMimeObject* part = g_mime_parser_construct_part(parser, options_);
        // ASSERT leaves the test here, as the lines below need a part.
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(mime::partFileName(options_, part), n.name) << n.headers;
        // The test holds one reference to each of the three objects and drops each by itself.
        g_object_unref(part);
        g_object_unref(parser);
        g_object_unref(stream);
    }
}

}  // namespace
