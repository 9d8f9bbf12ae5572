// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Which prompter answers a message box, the prompter of a program without
// a display, and the code page of the texts.

#include "platform/code_page.h"
#include "platform/prompter.h"
#include "platform/scripted_prompter.h"
#include "platform/terminal_prompter.h"

#include <QFont>
#include <QPrinter>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace {

// Installations nest: the innermost one answers, and when it goes out of scope the one before it
// is back in place. The two scripts hold different answers, so the return value alone tells which
// prompter was asked.
TEST(PrompterTest, MessageBoxAGoesToTheInstalledPrompterUntilItIsRemoved)
{
    ScriptedPrompter outer({IDCANCEL});
    ScriptedPrompter inner({IDOK});
    {
        PrompterInstallation installOuter(outer);
        {
            PrompterInstallation installInner(inner);
            // The text goes in as Shift_JIS bytes and reaches the prompter as a QString, with its
            // CR LF and all the flags unchanged.
            EXPECT_EQ(MessageBoxA(nullptr, "\x8a\x6d\x94\x46\r\n", "Sorafumi", MB_OKCANCEL | MB_SYSTEMMODAL), IDOK);
        }
        EXPECT_EQ(MessageBoxA(nullptr, "second", "T", MB_OKCANCEL), IDCANCEL);
    }
    ASSERT_EQ(inner.messageBoxes().size(), 1u);
    EXPECT_EQ(inner.messageBoxes()[0].text, QStringLiteral("確認\r\n"));
    EXPECT_EQ(inner.messageBoxes()[0].caption, "Sorafumi");
    EXPECT_EQ(inner.messageBoxes()[0].flags, MB_OKCANCEL | MB_SYSTEMMODAL);
    ASSERT_EQ(outer.messageBoxes().size(), 1u);
    EXPECT_EQ(outer.messageBoxes()[0].text, "second");
    // With both installations gone, the current prompter no longer refers to an object that is
    // about to be destroyed.
    EXPECT_NE(&currentPrompter(), &outer);
}

struct TerminalCase {
    const char* name;
    unsigned flags;
    std::string input;
    int answer;
};

class TerminalPrompterTest : public ::testing::TestWithParam<TerminalCase> {};

// The streams stand in for the terminal, so each case sets what is typed and sees all that is
// shown.
TEST_P(TerminalPrompterTest, AsksOnTheTerminalAndTakesOnlyYesForOk)
{
    const TerminalCase& c = GetParam();
    std::istringstream input(c.input);
    std::ostringstream output;
    TerminalPrompter prompter(input, output);
    const QString text = QStringLiteral("確認します｡\r\n削除");

    EXPECT_EQ(prompter.messageBox(nullptr, text, QStringLiteral("Sorafumi"), c.flags), c.answer);
    const std::string shown = output.str();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the caption and the text. The CR LF inside the text is shown as a
    // plain line feed.
    EXPECT_EQ(shown.rfind("Sorafumi: 確認します｡\n削除", 0), 0u) << shown;
    // The mask leaves out the icon bits, so MB_OK | MB_ICONERROR counts as a box with OK alone and
    // shows no question.
    EXPECT_EQ(shown.find("[y/N]") != std::string::npos, (c.flags & MB_TYPEMASK) == MB_OKCANCEL) << shown;
}

// Only the first line counts, so "n" followed by "y" cancels. Case and surrounding blanks do not
// matter, but the word has to match whole: "yess" cancels, as do an empty line and the end of the
// input.
INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalPrompterTest,
    ::testing::Values(TerminalCase{"y", MB_OKCANCEL, "y\n", IDOK}, TerminalCase{"Yes", MB_OKCANCEL, " Yes \n", IDOK},
                      TerminalCase{"yWithoutLineEnd", MB_OKCANCEL, "y", IDOK},
                      TerminalCase{"n", MB_OKCANCEL, "n\ny\n", IDCANCEL},
                      TerminalCase{"emptyLine", MB_OKCANCEL, "\n", IDCANCEL},
                      TerminalCase{"endOfInput", MB_OKCANCEL, "", IDCANCEL},
                      TerminalCase{"other", MB_OKCANCEL, "yess\n", IDCANCEL},
                      TerminalCase{"okOnlyReadsNothing", MB_OK | MB_ICONERROR, "", IDOK}),
    [](const auto& generated) { return std::string(generated.param.name); });

// Without a display the other dialogs are cancelled at once, nothing is
// read from or written to the terminal, and a batch is never stopped.
TEST(TerminalPrompterDialogs, AreCancelledAndLeaveTheTerminalAlone)
{
    // A waiting answer that none of these dialogs may use up; it is read back at the end.
    std::istringstream input("y\n");
    std::ostringstream output;
    TerminalPrompter prompter(input, output);
    QWidget owner;
    QPrinter printer;
    // Differs from a new printer's portrait, so a dialog that reset the layout would be noticed.
    printer.setPageOrientation(QPageLayout::Landscape);
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    const QFont original = font;

    EXPECT_FALSE(prompter.chooseFont(&owner, font));
    EXPECT_EQ(font, original);
    EXPECT_EQ(prompter.saveFileName(&owner, {"/tmp", "Dec.txt", "Text (*.txt)", "txt"}), "");
    EXPECT_FALSE(prompter.printDialog(&owner, printer, QAbstractPrintDialog::PrintToFile));
    EXPECT_FALSE(prompter.printerSetup(&owner, printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const std::unique_ptr<BatchProgress> progress = prompter.batchProgress(&owner, 2);
    ASSERT_NE(progress, nullptr);
    // True means carry on. The last call, with 2 of 2 done and no name, gives the same answer.
    EXPECT_TRUE(progress->advance(0, "a"));
    EXPECT_TRUE(progress->advance(1, "b"));
    EXPECT_TRUE(progress->advance(2, ""));

    EXPECT_EQ(output.str(), "");
    std::string unread;
    EXPECT_TRUE(std::getline(input, unread));
    EXPECT_EQ(unread, "y") << "the answer waiting on the terminal is left for a message box";
}

TEST(CodePageTest, TextsRoundTripThroughShiftJis)
{
    // Some characters have an ASCII letter as their second byte, such as ジ in "\x83W", and the
    // half-width ｡ is the single byte \xa1. A conversion that went byte by byte or widened the ｡
    // would not give the same bytes back.
    const std::string bytes = "Sorafumi\x82\xcc\x83\x8c\x83W\x83X\x83g\x83\x8a\xa1\x81H";
    EXPECT_EQ(fromCodePage(bytes), QString::fromUtf8("Sorafumiのレジストリ｡？"));
    EXPECT_EQ(toCodePage(fromCodePage(bytes)), bytes);
}

}  // namespace
