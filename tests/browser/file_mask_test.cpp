// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "file_mask.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

using browser::FileMask;

namespace {

struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.mask << "\" vs \"" << c.name << '"';
}

class FileMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FileMaskTest, MatchesWholeNamesWithoutRegardToCase)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(FileMask(QString::fromUtf8(c.mask)).matches(QString::fromUtf8(c.name)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FileMaskTest,
    ::testing::Values(
        // several patterns, any case
        MaskCase{"*.eml;*.att", "a.eml", true}, MaskCase{"*.eml;*.att", "B.EML", true},
        MaskCase{"*.eml;*.att", "c.Att", true}, MaskCase{"*.eml;*.att", "d.txt", false},
        MaskCase{"*.eml;*.att", "e.eml.txt", false}, MaskCase{"*.eml;*.att", "eml", false},
        MaskCase{"*.eml;*.att", ".eml", true},
        // "*.*" is every name, with or without a dot
        MaskCase{"*.*", "README", true}, MaskCase{"*.*", "a.b.c", true}, MaskCase{"*.txt;*.*", "noext", true},
        // blanks around patterns do not count; blanks inside do
        MaskCase{" *.eml ; *.att ", "x.att", true}, MaskCase{" *.eml ; *.att ", "x.eml", true},
        MaskCase{"my mail.eml", "MY MAIL.EML", true}, MaskCase{"my mail.eml", "mymail.eml", false},
        // "?" is one character
        MaskCase{"a?.txt", "ab.txt", true}, MaskCase{"a?.txt", "a.txt", false}, MaskCase{"a?.txt", "abc.txt", false},
        // everything but "*" and "?" stands for itself
        MaskCase{"[ab].txt", "a.txt", false}, MaskCase{"[ab].txt", "[AB].txt", true},
        MaskCase{"a+b(1).eml", "a+b(1).eml", true}, MaskCase{"*.e.l", "x.eml", false},
        // names beyond ASCII
        MaskCase{"*.eml", "メール.EML", true}, MaskCase{"ﾒｰﾙ*", "ﾒｰﾙ1.txt", true},
        // a mask without patterns hides nothing
        MaskCase{"", "anything", true}, MaskCase{" ; ;", "anything", true}),
    [](const auto& generated) {
        return test_names::nameOf(generated.param.mask) + "_vs_" + test_names::nameOf(generated.param.name);
    });

TEST(FileMaskNameTest, NamesHoldingUndecodableBytesAreMatchedByTheirOtherCharacters)
{
    // A name in Shift JIS, decoded as platform::decodeFileName does.
    const QString name = QString(QChar(0xDC82)) + QChar(0xDCA0) + QStringLiteral(".eml");
    EXPECT_TRUE(FileMask(QStringLiteral("*.eml")).matches(name));
    EXPECT_FALSE(FileMask(QStringLiteral("*.att")).matches(name));
}

}  // namespace
