#include "platform/code_page.h"
#include "platform/message_box_prompter.h"
#include "platform/prompter.h"
#include "platform/scripted_prompter.h"
#include "platform/terminal_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace {

TEST(PrompterTest, MessageBoxAGoesToTheInstalledPrompterUntilItIsRemoved)
{
    ScriptedPrompter outer({IDCANCEL});
    ScriptedPrompter inner({IDOK});
    {
        PrompterInstallation installOuter(outer);
        {
            PrompterInstallation installInner(inner);
            EXPECT_EQ(MessageBoxA(nullptr, "\x8a\x6d\x94\x46\r\n", "Sorafumi", MB_OKCANCEL | MB_SYSTEMMODAL), IDOK);
        }
        EXPECT_EQ(MessageBoxA(nullptr, "second", "T", MB_OKCANCEL), IDCANCEL);
    }
    ASSERT_EQ(inner.messageBoxes().size(), 1u);
    EXPECT_EQ(inner.messageBoxes()[0].text, "\x8a\x6d\x94\x46\r\n");
    EXPECT_EQ(inner.messageBoxes()[0].caption, "Sorafumi");
    EXPECT_EQ(inner.messageBoxes()[0].flags, MB_OKCANCEL | MB_SYSTEMMODAL);
    ASSERT_EQ(outer.messageBoxes().size(), 1u);
    EXPECT_EQ(outer.messageBoxes()[0].text, "second");
    EXPECT_NE(&currentPrompter(), &outer);
}

struct TerminalCase {
    const char* name;
    unsigned flags;
    std::string input;
    int answer;
};

class TerminalPrompterTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalPrompterTest, AsksOnTheTerminalAndTakesOnlyYesForOk)
{
    const TerminalCase& c = GetParam();
    std::istringstream input(c.input);
    std::ostringstream output;
    TerminalPrompter prompter(input, output);
    // "確認します｡\r\n削除" in code page 932
    const std::string text = "\x8a\x6d\x94\x46\x82\xb5\x82\xdc\x82\xb7\xa1\r\n\x8d\xed\x8f\x9c";

    EXPECT_EQ(prompter.messageBox(nullptr, text, "Sorafumi", c.flags), c.answer);
    const std::string shown = output.str();
    EXPECT_EQ(shown.rfind("Sorafumi: 確認します｡\n削除", 0), 0u) << shown;
    EXPECT_EQ(shown.find("[y/N]") != std::string::npos, (c.flags & MB_TYPEMASK) == MB_OKCANCEL) << shown;
}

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

struct RealBoxCase {
    const char* name;
    unsigned flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton pressed;  // NoButton: the box is closed with Escape
    int answer;
};

class MessageBoxPrompterTest : public ::testing::TestWithParam<RealBoxCase> {};

TEST_P(MessageBoxPrompterTest, ShowsAQMessageBoxAsTheFlagsSay)
{
    const RealBoxCase& c = GetParam();
    QMessageBox* seen = nullptr;
    bool staysOnTop = false;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        staysOnTop = seen->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        modality = seen->windowModality();
        title = seen->windowTitle();
        text = seen->text();
        EXPECT_EQ(seen->icon(), c.icon);
        EXPECT_EQ(seen->standardButtons(), c.buttons);
        if (c.pressed == QMessageBox::NoButton)
            seen->reject();  // Escape or the close button
        else
            seen->button(c.pressed)->click();
    });

    MessageBoxPrompter prompter;
    const int answer = prompter.messageBox(nullptr, "\x8d\xed\x8f\x9c\xa1\r\nOK?", "Sorafumi", c.flags);

    ASSERT_NE(seen, nullptr) << "no modal message box was shown";
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, "Sorafumi");
    EXPECT_EQ(text, QString::fromUtf8("削除｡\nOK?"));
    EXPECT_EQ(staysOnTop, (c.flags & MB_SYSTEMMODAL) != 0);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxPrompterTest,
    ::testing::Values(
        RealBoxCase{"questionOk", MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL, QMessageBox::Information,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, IDOK},
        RealBoxCase{"questionCancel", MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL, QMessageBox::Information,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, IDCANCEL},
        RealBoxCase{"questionClosed", MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Information,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, IDCANCEL},
        RealBoxCase{"error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL, QMessageBox::Critical, QMessageBox::Ok,
                    QMessageBox::Ok, IDOK}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST(CodePageTest, TextsRoundTripThroughShiftJis)
{
    const std::string bytes = "Sorafumi\x82\xcc\x83\x8c\x83W\x83X\x83g\x83\x8a\xa1\x81H";
    EXPECT_EQ(fromCodePage(bytes), QString::fromUtf8("Sorafumiのレジストリ｡？"));
    EXPECT_EQ(toCodePage(fromCodePage(bytes)), bytes);
}

}  // namespace
