// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The lines that HeaderBlocks takes for header lines against the fields
// that GMime's parser itself reads, in messages of every structure: none
// that GMime reads goes uncounted, and no body line is ever counted.

#include "tests/support/gmime_header_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs each message through takenHeaderLines() and through GMime's own parser, and compares the
// byte offsets at which the two see header fields. No expected offsets are written down: GMime's
// answer is the expectation, so a new case needs just a name and a message. The comparison goes
// both ways with two different sets, a wide one that must contain each field GMime reads and a
// narrow one that may contain nothing else.
struct Case {
    const char* name;
    // The raw message, with LF or CRLF as the case needs. Offsets count its bytes from 0: in Plain
    // the From line takes 18 characters and a line feed, so Subject starts at 19.
    std::string message;
};

// Body lines are given the form of a field on purpose, such as "body: 1" or "not: headers", so
// that a wrong idea of where a header block starts or ends shows up as an extra offset. Lines like
// "X: 1" mostly stand where a part's headers are expected and reveal a block that was missed.
// Repeated fields appear in both orders, because which Content-Type or transfer encoding wins
// decides whether the lines below are a body, parts or another message.
const Case kCases[] = {
    {"Plain", "From: a@example.jp\nSubject: s\n folded\nno colon here\nX y: z\nX\x7Fy: z\nX\xFF : z\n: z\n\n"
              "body: text\n--b\nX: y\n"},
    {"FoldedLineWithAColon", "From: a@example.jp\n :not a field\nSubject: s\n\nbody: text\n"},
    {"EmptyNameFirstInABlock",
     "Content-Type: message/rfc822\n\n: empty name\nTo: b@example.jp\nSubject: s\n\nbody: text\n"},
    {"PartHeadersAfterLinesThatOpenNoField",
     "Content-Type: multipart/mixed; boundary=b\n\n--b\nno colon\nX\x01: 1\nX: 2\n\nbody: 1\n--b--\n"},
    {"CrLf", "Subject: s\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nX: 1\r\n\r\nbody: 1\r\n--b--\r\n"},
    {"Nested",
     "Content-Type: multipart/mixed; boundary=outer\n\npreamble: text\n--outer\n"
     "Content-Type: multipart/alternative;\n boundary=\"inner\"\nX: 1\n\n--inner\nX: 2\n\nplain: text\n"
     "--inner\nContent-Type: text/html\n\n<p>html: text</p>\n--inner--\nepilogue: text\n--inner\nno: part\n"
     "--outer\nX: 3\n\nlast: text\n--outer--\nafter: text\n"},
    {"BoundaryLineWithBlanksAndWithMore",
     "Content-Type: multipart/mixed; boundary=b\n\n--b \t\nX: 1\n\nbody: 1\n--bx\nbody: 2\n--b  y\nbody: 3\n--b--\n"},
    {"EndLineWithMore", "Content-Type: multipart/mixed; boundary=b\n\n--b\nX: 1\n\nbody\n--b--trailing\n--b\nX: 2\n"},
    {"EndLineWithBlanks", "Content-Type: multipart/mixed; boundary=b\n\n--b\nX: 1\n\nbody\n--b-- \t\n--b\nnot: headers\n"},
    {"TheLastContentTypeCounts",
     "Content-Type: multipart/mixed; boundary=b\nContent-Type: text/plain\n\n--b\nnot: headers\n"},
    {"AContentTypeAfterATextOne", "Content-Type: text/plain\nContent-Type: multipart/mixed; boundary=b\n\n--b\nX: 1\n\nx\n--b--\n"},
    {"EightBitByteBeforeTheBoundary",
     "MIME-Version: 1.0\r\nContent-Type: multipart/alternative;\xF9 boundary=\"alt\"\r\n\r\n--alt\r\nX: 1\r\n\r\nx\r\n--alt--\r\n"},
    {"EightBitByteInAnEarlierParameter",
     "Content-Type: multipart/report; report-ty\xECpe=delivery-status; boundary=\"rpt\"\r\n\r\n--rpt\r\n"
     "Content-Type: text/plain\r\n\r\nx\r\n--rpt--\r\n"},
    {"CarriageReturnsInsideTheContentType",
     "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: message/rfc822\r\xFF\r\n\r\n"
     "From: a@example.jp\r\nX: 1\r\n\r\nx\r\n--b\r\nContent-Type: message/rfc822\xFF\r\n\r\nnot: headers\r\n"
     "--b\r\nContent-Type: message/\r\n rfc822\r\n\r\nFrom: b@example.jp\r\n\r\ny\r\n--b--\r\n"},
    {"EncodedWordsInTheContentType",
     "Content-Type: =?us-ascii?q?multipart?=/mixed; boundary=\"=?us-ascii?q?ab?=\"\n\n--ab\nX: 1\n\nx\n"
     "--=?us-ascii?q?ab?=\nY: 2\n\ny\n--ab--\n"},
    {"ParametersOfRfc2231", "Content-Type: multipart/mixed; boundary*=''b\n\n--b\nX: 1\n\nx\n--b--\n"},
    {"MultipartWithoutBoundary", "Content-Type: multipart/mixed\n\n--b\nnot: headers\n"},
    {"AttachedMessage",
     "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: message/rfc822\n\n"
     "Subject: inner\nContent-Type: multipart/mixed; boundary=c\n\n--c\nX: 1\n\ninner: body\n--c--\n--b--\n"},
    {"AttachedMessagesOfEveryKind",
     "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: message/news\n\nNewsgroups: x\n\nbody: 1\n"
     "--b\nContent-Type: Message/Global\n\nSubject: g\n\nbody: 2\n--b\nContent-Type: message/partial\n\nnot: headers\n"
     "--b\nContent-Type: message/delivery-status\n\nReporting-MTA: dns; x\n--b--\n"},
    {"AttachedMessageEncoded",
     "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding: base64\n\n"
     "not: headers\n--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding:\n Quoted-Printable\n\nnot: headers\n"
     "--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding: x-uue\n\nnot: headers\n"
     "--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding: 7bit\n\nSubject: seven\n\nx\n"
     "--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding: base64\nContent-Transfer-Encoding: 7bit\n\nnot: headers\n"
     "--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding: 8bit\nContent-Transfer-Encoding: base64\n\nSubject: 8\n\nx\n"
     "--b--\n"},
    {"AttachedMessageCutByTheBoundary",
     "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: message/rfc822\n\n--b\nX: 2\n\nx\n--b--\n"},
    {"AMultipartsHeaderEndedByABoundaryLine",
     "Content-Type: multipart/mixed; boundary=a\n\n--a\nContent-Type: multipart/mixed; boundary=a\n--a\nX: 1\n\nx\n"
     "--a--\n--a\nY: 2\n\ny\n--a--\n"},
    {"BoundaryInsideAHeaderBlock", "Content-Type: multipart/mixed; boundary=b\n\n--b\nX: 1\n--b\nY: 2\n\ny\n--b--\n"},
    {"Digest",
     "Content-Type: multipart/digest; boundary=d\n\n--d\n\nSubject: in a digest\n\nbody: 1\n"
     "--d\nContent-Transfer-Encoding: base64\n\nnot: headers\n--d\nContent-Type: text/plain\n\nnot: headers\n--d--\n"},
    {"DigestPartsWithAnInvalidContentType",
     "Content-Type: multipart/digest; boundary=d\n\n--d\nContent-Type: Sat, 12 Apr 2008\n\nSubject: a message\n\nx\n"
     "--d\nContent-Type: \"text/plain\"\n\nSubject: another\n\ny\n--d\nContent-Type: te\xFFt/plain\n\nnot: headers\n"
     "--d\nContent-Type: application/octet-stream\n\nnot: headers\n--d--\n"},
    {"DigestWithAnEightBitByteInItsType",
     "Content-Type: multipart/digest\xFF; boundary=d\n\n--d\n\nSubject: a message\n\nx\n--d--\n"},
    {"DigestInsideAMixed",
     "Content-Type: multipart/mixed; boundary=a\n\n--a\nContent-Type: multipart/digest; boundary=d\n\n--d\n\n"
     "Subject: inner\n\nbody: 1\n--d--\n--a\n\nnot: headers\n--a--\n"},
    {"AttachedMessageAtTheTop", "Content-Type: message/rfc822\n\nSubject: inner\n\nbody: text\n"},
};

class HeaderBlocksAgainstGMime : public ::testing::TestWithParam<Case> {};

TEST_P(HeaderBlocksAgainstGMime, TakeTheLinesThatGMimeReadsAsHeaders)
{
    // A reference is enough here, as the parameter lives as long as the test, and the failure
    // texts below still cut their excerpts from it.
    const std::string& message = GetParam().message;
    const TakenHeaderLines ours = takenHeaderLines(message);
    // Filled in by the call below; it starts as false, so success has to be reported explicitly.
    bool parsed = false;
    const std::set<long long> gmime = fieldsThatGMimeReads(message, parsed);
    // Must come before the loops: with a failed parse the set of offsets could be empty, and the
    // first loop would then pass without checking anything.
    ASSERT_TRUE(parsed);
    // No field may be missed. The wide set is enough here, so a field also passes when its line
    // was taken as a header line but not listed among the fields.
    for (long long offset : gmime)
        EXPECT_TRUE(ours.all.count(offset)) << "GMime reads a field at " << offset << ": " << message.substr(offset, 20);
    // The other direction: a body line taken for a field fails here. It goes through the narrow
    // set, so a line found only in the wide one is not held against the result. In both messages
    // the excerpt of up to 20 bytes shows which line is meant.
    for (long long offset : ours.fields)
        EXPECT_TRUE(gmime.count(offset)) << "taken for a field at " << offset << ": " << message.substr(offset, 20);
}

// The case name becomes the last part of the test's name, so one structure can be run alone with a
// filter; it must be unique in the table and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Structures, HeaderBlocksAgainstGMime, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

}  // namespace
