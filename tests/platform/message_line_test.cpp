// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A message box's text written as one line: the box's line breaks (CR LF)
// become blanks, and nothing else changes.

#include "platform/text/message_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    const char* name;
    std::string text;
    std::string line;
};

class MessageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MessageLine, HasItsLineBreaksAsBlanks) { EXPECT_EQ(platform::messageLine(GetParam().text), GetParam().line); }

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageLine,
    ::testing::Values(LineCase{"Empty", "", ""}, LineCase{"OneLine", "システムエラーです。", "システムエラーです。"},
                      LineCase{"TwoLines", "[f.eml]\r\nこのファイルがありません。", "[f.eml] このファイルがありません。"},
                      LineCase{"EmptyLineBetween", "a\r\n\r\nb", "a  b"},
                      LineCase{"BreakAtTheEnd", "a\r\n", "a "},
                      LineCase{"CrAloneStays", "a\rb", "a\rb"},
                      LineCase{"LfAloneStays", "a\nb", "a\nb"},
                      LineCase{"CrBeforeTheBreak", "a\r\r\nb", "a\r b"},
                      LineCase{"LfCrIsNoBreak", "a\n\rb", "a\n\rb"},
                      LineCase{"ShiftJisTrailByteBeforeTheBreak", "\x95\x5c\r\n\x8e\xa6", "\x95\x5c \x8e\xa6"}),
    [](const auto& generated) { return std::string(generated.param.name); });

}  // namespace
