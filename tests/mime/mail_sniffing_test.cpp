// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Which files are mail messages.

#include "mime/mail_sniffing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the first bytes of a file to looksLikeMailMessage and checks its yes or no, one test per
// row. A last test goes through isMailMessageFile, which takes a path instead of bytes.
struct Start {
    const char* name;
    std::string bytes;
    bool mail;
};

// The form of a header line is not enough: X-Mailer and Received alone give false, while a single
// Subject or Content-Type gives true. The fields must also start at the first line, after an mbox
// From line at most, and the empty line after them may be absent.
const Start kStarts[] = {
    {"HeadersThenBody", "From: a@example.jp\r\nSubject: x\r\n\r\nbody", true},
    {"LineFeedsOnly", "Subject: x\n\nbody", true},
    {"MboxFromLine", "From a@example.jp Mon Apr  7 10:00:00 2008\nTo: b@example.jp\n\n", true},
    {"FoldedHeader", "X-Long: a\r\n b\r\nDate: Mon, 7 Apr 2008\r\n\r\n", true},
    {"AnyCase", "content-type: text/plain\r\n\r\n", true},
    {"OnlyOtherFields", "X-Mailer: m\r\nReceived: by x\r\n\r\nbody", false},
    {"FormData", "name=%82%A0&mail=a%40example.jp", false},
    {"PlainText", "こんにちは\r\nFrom: a\r\n\r\n", false},
    {"BlankFirstLine", "\r\nFrom: a@example.jp\r\n\r\n", false},
    {"TextWithColonInTheMiddle", "Dear Sir: hello\r\n\r\n", false},
    {"Empty", "", false},
    {"HeadersToTheEnd", "Subject: x\r\nFrom: y", true},
};

class Sniffing : public ::testing::TestWithParam<Start> {};

TEST_P(Sniffing, TellsMailFromOtherFiles) { EXPECT_EQ(mime::looksLikeMailMessage(GetParam().bytes), GetParam().mail); }

INSTANTIATE_TEST_SUITE_P(Files, Sniffing, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& test) { return std::string(test.param.name); });

// A path that cannot be opened counts as no mail, so callers get a plain false.
TEST(Sniffing, FileThatCannotBeReadIsNoMail) { EXPECT_FALSE(mime::isMailMessageFile("/nonexistent/mail.eml")); }

}  // namespace
