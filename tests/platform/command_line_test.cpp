// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The command line of both programs: help and version, usage errors, and
// file arguments that reach the system as their own bytes.

#include "platform/command_line.h"
#include "platform/file_name_codec.h"

#include <gtest/gtest.h>

#include <vector>

using platform::CommandLine;

namespace {

// Feeds whole argument lists to readCommandLine and checks the action, the flags and the file
// arguments it returns. A row holds one command line and what is expected of it; the parameterised
// test puts a program name in front, and the suite names each test after its row. The table leaves
// the returned text alone: a separate test reads the wording of the help and of a usage error.
struct LineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    CommandLine::Action action;
    std::vector<QByteArray> files;  // for run, as bytes
    QStringList flags = {};         // for run
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, TellsWhatTheProgramIsAskedToDo)
{
    // The first element stands for the program itself, so the row "nothing" still passes an argc
    // of 1. No null pointer closes the vector, so argc alone marks its end.
    std::vector<const char*> argv{"/usr/bin/sorafumi"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // mime is the one flag declared here, which is why --mime runs while --bogus is a usage error.
    const CommandLine line = platform::readCommandLine(
        static_cast<int>(argv.size()), argv.data(),
        {QStringLiteral("sorafumi"), QStringLiteral("Decodes."), QStringLiteral("file"), QStringLiteral("a file"),
         QStringLiteral("[file]"), {{QStringLiteral("mime"), QStringLiteral("as mail")}}});
    EXPECT_EQ(line.action, GetParam().action);
    EXPECT_EQ(line.flags, GetParam().flags);
    std::vector<QByteArray> files;
    // The arguments come back as QString and are encoded again to compare bytes. The Shift JIS
    // name starts with 0x83, which cannot start a UTF-8 character, so it matches only if decoding
    // and encoding lose nothing.
    for (const QString& argument : line.arguments)
        files.push_back(platform::encodeFileName(argument));
    EXPECT_EQ(files, GetParam().files);
}

// Row names become test names, so they must be unique and free of spaces and dashes. A row that
// leaves out the flags expects none.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        LineCase{"nothing", {}, CommandLine::run, {}},
        LineCase{"aFile", {"mail/a.eml"}, CommandLine::run, {"mail/a.eml"}},
        LineCase{"aShiftJisName", {"\x83\x81\x81[\x83\x8B.eml"}, CommandLine::run, {"\x83\x81\x81[\x83\x8B.eml"}},
        LineCase{"aNameWithADashAfterTheEndOfOptions", {"--", "-x.eml"}, CommandLine::run, {"-x.eml"}},
        LineCase{"versionAfterTheEndOfOptionsIsAFile", {"--", "--version"}, CommandLine::run, {"--version"}},
        LineCase{"longHelp", {"--help"}, CommandLine::showHelp, {}},
        LineCase{"shortHelp", {"-h"}, CommandLine::showHelp, {}},
        LineCase{"helpBeforeAFile", {"--help", "a.eml"}, CommandLine::showHelp, {}},
        LineCase{"longVersion", {"--version"}, CommandLine::showVersion, {}},
        LineCase{"shortVersion", {"-v"}, CommandLine::showVersion, {}},
        LineCase{"unknownLongOption", {"--bogus"}, CommandLine::usageError, {}},
        LineCase{"unknownShortOption", {"-x.eml"}, CommandLine::usageError, {}},
        LineCase{"qtPlatformOption", {"-platform", "offscreen"}, CommandLine::usageError, {}},
        LineCase{"aFlagBeforeAFile", {"--mime", "a.eml"}, CommandLine::run, {"a.eml"}, {QStringLiteral("mime")}},
        LineCase{"aFlagAfterAFile", {"a.eml", "--mime"}, CommandLine::run, {"a.eml"}, {QStringLiteral("mime")}},
        LineCase{"aFlagAfterTheEndOfOptionsIsAFile", {"--", "--mime"}, CommandLine::run, {"--mime"}},
        LineCase{"aFlagWithAValue", {"--mime=yes"}, CommandLine::usageError, {}}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST(CommandLineTextTest, HelpNamesTheProgramAndAUsageErrorPointsToIt)
{
    const char* help[] = {"/usr/bin/kesumi", "--help"};
    // The three empty fields describe a program without a file argument or flags, so the usage
    // line must end right after [options].
    const platform::ProgramSyntax syntax{QStringLiteral("kesumi"), QStringLiteral("Deletes."), {}, {}, {}};
    const CommandLine helpLine = platform::readCommandLine(2, help, syntax);
    EXPECT_TRUE(helpLine.text.startsWith(QStringLiteral("Usage: kesumi [options]\n"))) << helpLine.text.toStdString();
    EXPECT_TRUE(helpLine.text.contains(QStringLiteral("--version"))) << helpLine.text.toStdString();

    const char* wrong[] = {"/usr/bin/kesumi", "--bogus"};
    const CommandLine wrongLine = platform::readCommandLine(2, wrong, syntax);
    // The message names the option without its dashes: --bogus is reported as 'bogus'.
    EXPECT_TRUE(wrongLine.text.startsWith(QStringLiteral("kesumi: Unknown option 'bogus'.\n")))
        << wrongLine.text.toStdString();
    EXPECT_TRUE(wrongLine.text.contains(QStringLiteral("kesumi --help"))) << wrongLine.text.toStdString();
}

}  // namespace
