// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The sorafumi program itself: its command line, and a start without a
// display that answers. None of these runs may open a window, so each runs
// without a display: a run that tried to would end with the display error.

#include "support/program_run.h"
#include "support/temporary_config_home.h"
#include "support/unused_display.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ProgramRun runSorafumi(const QStringList& arguments, const std::string& display = {})
{
    TemporaryConfigHome home;
    return runProgram(SORAFUMI_PROGRAM, arguments, home.folder(), display);
}

TEST(SorafumiProgramTest, HelpPrintsTheUsageAndEnds)
{
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = runSorafumi({option});
        EXPECT_EQ(run.exitCode, 0) << option << ": " << run.errors;
        EXPECT_EQ(run.output.rfind("Usage: sorafumi [options] [file]\n", 0), 0u) << run.output;
        EXPECT_EQ(run.errors, "");
    }
}

TEST(SorafumiProgramTest, VersionPrintsTheVersionOfTheAboutBoxAndEnds)
{
    for (const char* option : {"--version", "-v"}) {
        const ProgramRun run = runSorafumi({option});
        EXPECT_EQ(run.exitCode, 0) << option << ": " << run.errors;
        EXPECT_EQ(run.output, "Sorafumi 2.06.0\n");
        EXPECT_EQ(run.errors, "");
    }
}

TEST(SorafumiProgramTest, AnUnknownOptionIsAUsageError)
{
    const ProgramRun run = runSorafumi({"--bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors.rfind("sorafumi: Unknown option 'bogus'.\n", 0), 0u) << run.errors;
}

TEST(SorafumiProgramTest, ADisplayThatDoesNotAnswerIsNamedAndEndsTheRun)
{
    const std::string display = unusedDisplay();
    const ProgramRun run = runSorafumi({"--", "-a.eml"}, display);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors, "sorafumi: cannot open the display " + display + ": no display server answers there.\n");
}

TEST(SorafumiProgramTest, NoDisplayAtAllIsSaid)
{
    const ProgramRun run = runSorafumi({});
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors, "sorafumi: no display is set (DISPLAY is empty); the window needs one.\n");
}

}  // namespace
