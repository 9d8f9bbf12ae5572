// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/code_page.h"
#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "platform/scripted_prompter.h"
#include "remover/kesumi_run.h"
#include "support/store_damage.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Source literals are UTF-8; the expected messages are kept as code page bytes so that their byte
// layout can be tested as well.
std::string shiftJis(const char* utf8)
{
    return toCodePage(QString::fromUtf8(utf8));
}

const std::string kConfirmation = shiftJis("確認します｡\r\nSorafumiのレジストリ情報を削除しますか？");
const std::string kFailure = shiftJis("レジストリ情報の削除に失敗しました｡\r\n手動で削除してください｡");
const std::string kSuccess = shiftJis("レジストリ情報を削除しました｡");

class KesumiRunTest : public ::testing::Test {
protected:
    // The expected text comes in as code page bytes and is decoded here, because the recorded box
    // holds decoded text. Caption and missing owner are the same for each box.
    void expectBox(const MessageBoxCall& box, const std::string& text, unsigned flags)
    {
        EXPECT_EQ(box.text, fromCodePage(text));
        EXPECT_EQ(box.caption, "Sorafumi");
        EXPECT_EQ(box.flags, flags);
        EXPECT_EQ(box.owner, nullptr);
    }

    // The store is local, so it is destroyed before the caller takes a snapshot or runs the
    // program.
    void writeSettings()
    {
        RegistryStore store;
        store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Option");
        store.writeValue(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Option", "Code", textValue("AUTO"));
    }

    bool settingsExist() { return RegistryStore().keyExists(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi"); }

    TemporaryConfigHome home;
};

TEST_F(KesumiRunTest, TheTextsAreTheShiftJisBytesOfTheMessages)
{
    // The five characters before the full stop take two bytes each, 5 * 2 = 10, so the single byte
    // A1 stands at index 10 with CR LF right behind it.
    EXPECT_EQ(kConfirmation.find("\xa1\r\n"), 10u) << "half-width full stop, then CR LF";
    EXPECT_EQ(kSuccess.back(), '\xa1');
}

TEST_F(KesumiRunTest, CancelChangesNothingAndShowsNoSecondBox)
{
    writeSettings();
    ScriptedPrompter prompter({IDCANCEL});
    // RunKesumi takes no arguments, so the prompter must be installed before the call. Declared
    // after the prompter, the installation is also destroyed before it.
    PrompterInstallation installation(prompter);
    const FolderSnapshot before = FolderSnapshot::of(home.storeFile());

    RunKesumi();

    // An assertion rather than an expectation: with no box recorded, the index below would be out
    // of range.
    ASSERT_EQ(prompter.messageBoxes().size(), 1u);
    expectBox(prompter.messageBoxes()[0], kConfirmation, MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    EXPECT_EQ(FolderSnapshot::of(home.storeFile()), before);
}

TEST_F(KesumiRunTest, OkDeletesTheSettingsAndReportsSuccess)
{
    writeSettings();
    // One answer is enough for two boxes: it goes to the confirmation, and the result box needs
    // none from the script.
    ScriptedPrompter prompter({IDOK});
    PrompterInstallation installation(prompter);

    RunKesumi();

    EXPECT_FALSE(settingsExist());
    ASSERT_EQ(prompter.messageBoxes().size(), 2u);
    expectBox(prompter.messageBoxes()[1], kSuccess, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

TEST_F(KesumiRunTest, AFailedDeletionReportsFailure)
{
    damageStore(home.storeFile(), Damage::truncatedToHalf);
    ScriptedPrompter prompter({IDOK});
    PrompterInstallation installation(prompter);

    RunKesumi();

    ASSERT_EQ(prompter.messageBoxes().size(), 2u);
    // The confirmation was answered with OK, so the failure shows only in this second box, with
    // the error icon in place of the information icon.
    expectBox(prompter.messageBoxes()[1], kFailure, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

}  // namespace
