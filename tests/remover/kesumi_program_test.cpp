// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The kesumi program itself, run without a display that answers: it asks on
// the terminal. Its command line: --help and --version ask nothing, an
// unknown option is a usage error.

#include "platform/registry_store.h"
#include "platform/registry_value.h"
#include "remover/version_record.h"
#include "support/program_icon_sizes.h"
#include "support/program_run.h"
#include "support/temporary_config_home.h"
#include "support/unused_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace platform;

namespace {

// Runs kesumi without a display, or with DISPLAY set to `display`.
ProgramRun runKesumi(const TemporaryConfigHome& home, const QStringList& arguments, const QByteArray& input,
                     const std::string& display = {})
{
    // The child is given the folder of the temporary home, so it works on the same store that the
    // test prepares and inspects.
    return runProgram(KESUMI_PROGRAM, arguments, home.folder(), display, input);
}

class KesumiProgramTest : public ::testing::Test {
protected:
    // The body runs after the member `home` is constructed, although that is declared further
    // down, so this local store already uses the temporary folder. Creating the Filter key also
    // creates Software\Kumoden, which the write needs.
    KesumiProgramTest()
    {
        RegistryStore store;
        store.createKey(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi\\Filter");
        store.writeValue(HKEY_CURRENT_USER, "Software\\Kumoden", "Position", textValue("1,2,3,4,5,6,7,8"));
    }

    // Opens a new store on each call, because the file is changed by another process between
    // calls.
    bool settingsExist() { return RegistryStore().keyExists(HKEY_CURRENT_USER, "Software\\Kumoden\\Sorafumi"); }

    TemporaryConfigHome home;
};

TEST_F(KesumiProgramTest, YesOnTheTerminalDeletesTheSettings)
{
    const ProgramRun run = runKesumi(home, {}, "y\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(settingsExist());
    // The question is looked for on standard error, where the program writes it; the default
    // answer is the capital N.
    EXPECT_NE(run.errors.find("Sorafumi: 確認します｡\nSorafumiのレジストリ情報を削除しますか？ [y/N] "), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("Sorafumi: レジストリ情報を削除しました｡"), std::string::npos) << run.errors;
    // The value sits in the parent key and must outlive the deletion.
    EXPECT_EQ(RegistryStore().readValue(HKEY_CURRENT_USER, "Software\\Kumoden", "Position"),
              textValue("1,2,3,4,5,6,7,8"));
}

TEST_F(KesumiProgramTest, NoAnswerIsCancel)
{
    // End of input, a bare Enter and a plain "n" all mean no. The three runs can share one store
    // because none of them may change it, and cancelling is still exit code 0.
    for (const QByteArray& input : {QByteArray(), QByteArray("\n"), QByteArray("n\n")}) {
        const ProgramRun run = runKesumi(home, {}, input);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(settingsExist()) << input.toStdString();
        EXPECT_EQ(run.errors.find("削除しました"), std::string::npos) << run.errors;
    }
}

// The "n" run comes first because the "y" run deletes the settings both depend on. The question
// must appear on the terminal although DISPLAY is set.
TEST_F(KesumiProgramTest, ADisplayThatDoesNotAnswerIsLikeNoDisplay)
{
    const std::string display = unusedDisplay();
    const ProgramRun kept = runKesumi(home, {}, "n\n", display);
    EXPECT_EQ(kept.exitCode, 0) << kept.errors;
    EXPECT_TRUE(settingsExist());
    EXPECT_NE(kept.errors.find("Sorafumiのレジストリ情報を削除しますか？ [y/N] "), std::string::npos) << kept.errors;

    const ProgramRun deleted = runKesumi(home, {}, "y\n", display);
    EXPECT_EQ(deleted.exitCode, 0) << deleted.errors;
    EXPECT_FALSE(settingsExist());
    EXPECT_NE(deleted.errors.find("Sorafumi: レジストリ情報を削除しました｡"), std::string::npos) << deleted.errors;
}

// The settings store a link to a file that is not there: the deletion fails
// as for a damaged store, and the link is left as it is.
TEST(KesumiStoreLinkTest, ALinkToNothingInTheStoresPlaceIsAFailedDeletion)
{
    TemporaryConfigHome home;
    std::filesystem::create_directories(home.storeFolder());
    std::filesystem::create_symlink("gone.sqlite3", home.storeFile());

    const ProgramRun run = runKesumi(home, {}, "y\n");

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Sorafumi: レジストリ情報の削除に失敗しました｡"), std::string::npos) << run.errors;
    EXPECT_EQ(std::filesystem::read_symlink(home.storeFile()), "gone.sqlite3");
    EXPECT_FALSE(std::filesystem::exists(home.storeFolder() / "gone.sqlite3"));
}

// A store that the system cannot reach (a settings folder whose name is
// too long): the failure box says why, in the program's words, under the
// designed text.
TEST(KesumiStoreFailureTest, TheSystemsReasonFollowsTheFailureText)
{
    TemporaryConfigHome home;
    const std::filesystem::path tooLong = home.folder() / std::string(300, 'n');

    const ProgramRun run = runProgram(KESUMI_PROGRAM, {}, tooLong, {}, "y\n");

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Sorafumi: レジストリ情報の削除に失敗しました｡\n手動で削除してください｡\n名前が長すぎます\n"),
              std::string::npos)
        << run.errors;
}

struct OptionCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* output;  // what standard output begins with
    const char* errors;  // what standard error holds
};

class KesumiOptionTest : public KesumiProgramTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(KesumiOptionTest, AnswersWithoutAskingAndKeepsTheSettings)
{
    // The "y" is there on purpose: if the program did ask, it would be answered and the settings
    // would be gone.
    const ProgramRun run = runKesumi(home, GetParam().arguments, "y\n");
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    // Compares just the beginning, as long as the expected text. An empty expectation therefore
    // matches whatever was printed, and so does the empty search text in the next check.
    EXPECT_EQ(run.output.substr(0, std::strlen(GetParam().output)), GetParam().output) << run.output;
    EXPECT_NE(run.errors.find(GetParam().errors), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("確認します"), std::string::npos) << "asked: " << run.errors;
    EXPECT_TRUE(settingsExist());
}

// The unknown options expect exit code 2, which sets a usage error apart from the 0 of the other
// cases.
INSTANTIATE_TEST_SUITE_P(
    Options, KesumiOptionTest,
    ::testing::Values(OptionCase{"help", {"--help"}, 0, "Usage: kesumi [options]\n", ""},
                      OptionCase{"shortHelp", {"-h"}, 0, "Usage: kesumi [options]\n", ""},
                      OptionCase{"version", {"--version"}, 0, "FileVersion number: 0.1.0.0\n", ""},
                      OptionCase{"unknownOption", {"--bogus"}, 2, "", "kesumi: Unknown option 'bogus'."},
                      OptionCase{"unknownShortOption", {"-q"}, 2, "", "kesumi: Unknown option 'q'."}),
    [](const auto& generated) { return std::string(generated.param.name); });

// Reads the installed entry into a map, splitting at the first "=", so a value may contain further
// ones. Lines without "=", such as the group heading, are skipped, and a repeated key keeps its
// last value. If the file cannot be opened the map stays empty, and the at() calls in the test
// then throw and fail it.
std::map<std::string, std::string> desktopEntry()
{
    std::ifstream in(KESUMI_DESKTOP_ENTRY);
    std::map<std::string, std::string> entries;
    for (std::string line; std::getline(in, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos)
            entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

TEST(KesumiVersionTest, ProgramAndDesktopEntryCarryTheSameVersionRecord)
{
    TemporaryConfigHome home;
    const ProgramRun run = runKesumi(home, {"--version"}, {});
    EXPECT_EQ(run.exitCode, 0);
    std::ostringstream expected;
    kesumi::printVersionRecord(expected);
    EXPECT_EQ(run.output, expected.str());

    const std::map<std::string, std::string> entry = desktopEntry();
    EXPECT_EQ(entry.at("Exec"), "kesumi");
    EXPECT_EQ(entry.at("Icon"), "kesumi");
    EXPECT_EQ(entry.at("X-Kumoden-FileVersionNumber"), kesumi::kFileVersionNumber);
    EXPECT_EQ(entry.at("X-Kumoden-ProductVersionNumber"), kesumi::kProductVersionNumber);
    for (const auto& [field, text] : kesumi::kVersionTexts) {
        const std::string key = field == "Comments" ? "Comment[ja]" : "X-Kumoden-" + std::string(field);
        EXPECT_EQ(entry.at(key), text) << field;
    }
    EXPECT_EQ(kesumi::kVersionTexts[0].second, "レジストリ設定削除");
}

// The message boxes' icon is the one the desktop shows for Kesumi, in each
// of the sizes installed for it.
TEST(KesumiIcon, ComesInEveryInstalledSize)
{
    EXPECT_EQ(programIconSizes(QStringLiteral("kesumi")), kInstalledIconSizes);
}

}  // namespace
