// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// HTML to text with libxml2's parser.

#include "mime/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds HTML to mime::HtmlText and compares the text that it appends to the caller's string. The
// table rows go in as one piece marked as the last; a separate test cuts a page into small pieces
// and wants the same text. A converter serves one page here, and the end flag goes with its final
// piece.
std::string textOf(const std::string& html)
{
    mime::HtmlText converter;
    std::string text;
    converter.feed(html, true, text);
    return text;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Page {
    const char* name;
    const char* html;
    const char* text;
};

const Page kPages[] = {
    {"BlocksEndLines", "<p>one</p><div>two</div>three", "one\ntwo\nthree\n"},
    {"BreaksEndLines", "a<br>b<br/>c", "a\nb\nc\n"},
    {"BlanksCollapse", "<p>  a \n\t b  </p>", "a b\n"},
    {"PreformattedKeepsItsLines", "<pre>a  b\n c</pre>", "a  b\n c\n"},
    {"ScriptStyleAndHeadAreLeftOut",
     "<html><head><title>t</title><style>p{}</style></head><body><script>x()</script>shown</body></html>",
     "shown\n"},
    {"EntitiesAndReferences", "&amp; &lt;&gt; &#x2460; &copy;", "& <> ① ©\n"},
    {"TableCellsSideBySide", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc\n"},
    {"AtMostOneEmptyLine", "<p>a</p><p></p><p></p><br><br><p>b</p>", "a\n\nb\n"},
    {"BrokenMarkupStillGivesItsText", "<p>a<b>b<i>c</p>d</div>", "abc\nd\n"},
    {"DeclaredCharsetIsIgnored", "<meta charset=\"shift_jis\"><p>あ</p>", "あ\n"},
    {"LinksShowWhereTheyLead",
     "<p><a href=\"https://example.jp/c?a=1&amp;b=2\">こちら</a>から</p>"
     "<a HREF=\"mailto:info@example.jp\">お問い合わせ</a> <a href=\"mailto:x@example.jp\">x@example.jp</a>",
     "こちら <https://example.jp/c?a=1&b=2>から\nお問い合わせ <info@example.jp> x@example.jp\n"},
    {"LinksWhoseTextIsTheirTargetOrThatGoNowhereShowOnlyTheText",
     "<a href=\"https://example.jp/\">https://example.jp/</a> <a href=\"#top\">top</a> "
     "<a href=\"javascript:x()\">run</a> <a name=\"n\">anchor</a>",
     "https://example.jp/ top run anchor\n"},
};

class Html : public ::testing::TestWithParam<Page> {};

TEST_P(Html, GivesItsText) { EXPECT_EQ(textOf(GetParam().html), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Pages, Html, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page>& test) { return std::string(test.param.name); });

TEST(Html, PiecesGiveTheSameTextAsTheWhole)
{
    // Cuts every 5 bytes fall inside tags, the address and the entity: its & is byte 34, the last
    // of one piece, and amp; starts the next.
    const std::string html = "<p>first paragraph</p><div>second &amp; <a href=\"https://example.jp/\">last</a></div>";
    mime::HtmlText converter;
    std::string text;
    // The end flag is true for the last piece alone: of 84 bytes that is the one at 80, since 80 +
    // 5 reaches past the end.
    for (std::size_t i = 0; i < html.size(); i += 5)
        converter.feed(html.substr(i, 5), i + 5 >= html.size(), text);
    EXPECT_EQ(text, textOf(html));
}

}  // namespace
