// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The command line as getopt_long reads it (bundles, --name=value,
// shortened names, --, -o -), its usage errors in getopt's own words, and
// the output code that a terminal's locale asks for.

#include "cli/options.h"
#include "cli/terminal_code.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using LineEnds = CliOptions::LineEnds;

// What a command line sets, as one line that a failed case prints.
std::string summary(const CliOptions& o)
{
    // The cases compare these lines and not the structs, so a field left out here could change
    // without a test noticing. The enums appear as their numbers.
    std::string s;
    s += "action=" + std::to_string(static_cast<int>(o.action));
    s += " code=" + o.code + " utf8=" + std::to_string(o.toUtf8) + " toGiven=" + std::to_string(o.toGiven);
    s += " eol=" + std::to_string(static_cast<int>(o.eol));
    s += " mime=" + std::to_string(o.mime) + " mbox=" + std::to_string(o.mbox);
    s += " o=[" + o.output + "] O=[" + o.outputFolder + "] include=[" + o.include + "]";
    s += " f=" + std::to_string(o.force) + " r=" + std::to_string(o.recursive) + " q=" + std::to_string(o.quiet);
    s += " j=" + std::to_string(o.jobs) + " files=";
    // The brackets keep an empty name apart from no name: {""} gives "files=[]" and {} gives
    // "files=".
    for (const std::string& f : o.files)
        s += "[" + f + "]";
    return s;
}

// The summary of the defaults with `change` applied.
std::string expected(void (*change)(CliOptions&))
{
    // A command line without file words reads standard input, so the defaults start with "-".
    // Cases that name files, or that end in version or help, replace the list in their change. The
    // lambdas must capture nothing, or they would not convert to the function pointer.
    CliOptions o;
    o.files = {"-"};
    change(o);
    return summary(o);
}

// Compares the whole summary, so an option that also touched a field it has no business with fails
// its case too. Each row starts from the defaults and states only what its words change.
TEST(CommandLine, IsReadAsGetoptLongReadsIt)
{
    // In "-rj3", r takes no value and the reading goes on, then j takes the rest of the word, 3.
    // "--output" is also the beginning of "--output-dir", but a full match wins over a shortened
    // one. "-V" ends the parse at once, so the "--bogus" after it is not reported, while "-rh"
    // still shows recursive because r was read before h. Values such as EUC and CRLF are taken in
    // either case.
    const struct {
        const char* name;
        Args args;
        std::string expected;
    } cases[] = {
        {"short options bundled", {"-rqf", "a"}, expected([](CliOptions& o) { o.recursive = o.quiet = o.force = true; o.files = {"a"}; })},
        {"a bundle ending in a value", {"-rj3"}, expected([](CliOptions& o) { o.recursive = true; o.jobs = 3; })},
        {"a bundle whose value is the next word", {"-qo", "out", "a"},
         expected([](CliOptions& o) { o.quiet = true; o.output = "out"; o.files = {"a"}; })},
        {"a value joined to its letter", {"-Odir"}, expected([](CliOptions& o) { o.outputFolder = "dir"; })},
        {"--name=value and --name value", {"--code=EUC", "--to", "utf-8", "--eol=CRLF"},
         expected([](CliOptions& o) { o.code = "euc"; o.toUtf8 = o.toGiven = true; o.eol = LineEnds::CrLf; })},
        {"a shortened name", {"--cod=sjis", "--rec", "--qu"},
         expected([](CliOptions& o) { o.code = "sjis"; o.recursive = o.quiet = true; })},
        {"a shortened name with its value after it", {"--output-d", "d", "--inc", "*.eml"},
         expected([](CliOptions& o) { o.outputFolder = "d"; o.include = "*.eml"; })},
        {"a full name that begins another", {"--output", "o.txt"}, expected([](CliOptions& o) { o.output = "o.txt"; })},
        {"-o - is standard output", {"-o", "-", "a"}, expected([](CliOptions& o) { o.files = {"a"}; })},
        {"--output=- too", {"--output=-"}, expected([](CliOptions& o) { (void)o; })},
        {"--to sjis is given too", {"--to", "SJIS"}, expected([](CliOptions& o) { o.toGiven = true; })},
        {"--eol lf", {"--eol", "lf"}, expected([](CliOptions& o) { o.eol = LineEnds::Lf; })},
        {"files keep their order among options", {"b", "-r", "-", "a", "-q"},
         expected([](CliOptions& o) { o.recursive = o.quiet = true; o.files = {"b", "-", "a"}; })},
        {"-- ends the options", {"-r", "--", "-q", "--code=x", "-"},
         expected([](CliOptions& o) { o.recursive = true; o.files = {"-q", "--code=x", "-"}; })},
        {"an empty word is a file", {""}, expected([](CliOptions& o) { o.files = {""}; })},
        {"-V", {"-V", "--bogus"}, expected([](CliOptions& o) { o.action = CliOptions::Action::Version; o.files = {}; })},
        {"-v, as the window programs have it", {"-v"},
         expected([](CliOptions& o) { o.action = CliOptions::Action::Version; o.files = {}; })},
        {"--version shortened", {"--vers"}, expected([](CliOptions& o) { o.action = CliOptions::Action::Version; o.files = {}; })},
        {"-h in a bundle", {"-rh"},
         expected([](CliOptions& o) { o.action = CliOptions::Action::Help; o.recursive = true; o.files = {}; })},
        {"--detect with -r and masks", {"--det", "-r", "--include=*.txt", "d"},
         expected([](CliOptions& o) { o.action = CliOptions::Action::Detect; o.recursive = true; o.include = "*.txt"; o.files = {"d"}; })},
        {"--mime and --mbox", {"--mi", "--mb"}, expected([](CliOptions& o) { o.mime = o.mbox = true; })},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parseOptions(c.args, error);
        // ASSERT and not EXPECT, because the next line dereferences the result, which is empty
        // after a usage error.
        ASSERT_TRUE(options.has_value()) << c.name << ": " << error;
        EXPECT_EQ(summary(*options), c.expected) << c.name;
    }
}

// The text is compared whole, so it must carry no program name in front and no line end behind.
TEST(CommandLine, UsageErrorsAreSaidInGetoptsWords)
{
    // An ambiguous or unknown long option is quoted as it was typed, with its value, but a missing
    // or unwanted value is reported under the full name: "--cod" gives '--code'. In "-rxq" the
    // error names x, the first letter that is not known. "-o -" leaves the output name empty, as
    // the default does, and yet it clashes with -O and --detect, so the parser must note that -o
    // was given and cannot go by the name alone.
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--bogus=1", "a"}, "unrecognized option '--bogus=1'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-rxq"}, "invalid option -- 'x'"},
        {{"--m"}, "option '--m' is ambiguous; possibilities: '--mime' '--mbox'"},
        {{"--out=a"}, "option '--out=a' is ambiguous; possibilities: '--output' '--output-dir'"},
        {{"-o"}, "option requires an argument -- 'o'"},
        {{"-rj"}, "option requires an argument -- 'j'"},
        {{"--output"}, "option '--output' requires an argument"},
        {{"--cod"}, "option '--code' requires an argument"},
        {{"a", "--code"}, "option '--code' requires an argument"},
        {{"--quiet=yes"}, "option '--quiet' doesn't allow an argument"},
        {{"--det=1"}, "option '--detect' doesn't allow an argument"},
        {{"--code", "utf-8"}, "--code takes auto, sjis, euc or jis"},
        {{"--to=euc"}, "--to takes sjis or utf-8"},
        {{"--eol", "cr"}, "--eol takes lf or crlf"},
        {{"-o", ""}, "-o takes a file name"},
        {{"-O", ""}, "-O takes a folder name"},
        {{"-j0"}, "-j takes a number of files from 1 up"},
        {{"--jobs=2x"}, "-j takes a number of files from 1 up"},
        {{"-o", "-", "-O", "d"}, "-o and -O do not go together"},
        {{"--detect", "-o", "-"}, "--detect prints to standard output; -o and -O do not apply"},
        {{"--detect", "--mbox"}, "--detect and --mbox do not go together"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error).has_value()) << testing::PrintToString(c.args);
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.args);
    }
}

// getopt keeps its place in globals: a parse that stopped in the middle of
// a bundle must not leave the next one reading from there.
TEST(CommandLine, EachParseStartsAfresh)
{
    std::string error;
    EXPECT_FALSE(parseOptions({"-rxf", "a"}, error).has_value());  // stops before the f
    // If the place in the old bundle were kept, the f of "-rxf" would be read first and force
    // would show in the summary.
    const auto options = parseOptions({"-q", "b"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(summary(*options), expected([](CliOptions& o) { o.quiet = true; o.files = {"b"}; }));
    EXPECT_FALSE(parseOptions({"--code"}, error).has_value());
    // The parse before stopped at the last word. With an empty list there is nothing to read, and
    // the result must be the default "-" again, not something from the earlier list.
    const auto again = parseOptions({}, error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->files, Args{"-"});
}

// Whether the terminal is UTF-8 is passed in as a plain bool, so these cases need neither a
// terminal nor a locale.
TEST(OutputCode, AUtf8TerminalGetsUtf8UnlessTheOptionsSayOtherwise)
{
    // The terminal decides only when neither --to nor an output file or folder is given. Line ends
    // then follow the code, LF for UTF-8 and CR LF for Shift JIS, unless --eol names them: "--eol
    // lf -o out" stays in Shift JIS but gets LF.
    const struct {
        const char* name;
        Args args;
        bool utf8Terminal;
        bool utf8;
        bool lf;
    } cases[] = {
        {"a UTF-8 terminal", {}, true, true, true},
        {"another terminal", {}, false, false, false},
        {"--to sjis on a UTF-8 terminal", {"--to", "sjis"}, true, false, false},
        {"--to utf-8 anywhere", {"--to", "utf-8"}, false, true, true},
        {"-o - is the terminal", {"-o", "-"}, true, true, true},
        {"-o OUT is no terminal", {"-o", "out"}, true, false, false},
        {"-O DIR is no terminal", {"-O", "d"}, true, false, false},
        {"--eol crlf in UTF-8", {"--eol", "crlf"}, true, true, false},
        {"--eol lf in Shift JIS", {"--eol", "lf", "-o", "out"}, true, false, true},
        {"--mime on a UTF-8 terminal", {"--mime"}, true, true, true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = parseOptions(c.args, error);
        ASSERT_TRUE(options.has_value()) << c.name << ": " << error;
        // Changes the options in place, which is why they are not const here. lfLineEnds is asked
        // only afterwards, since without --eol its answer depends on the code settled here.
        settleOutputCode(*options, c.utf8Terminal);
        EXPECT_EQ(options->toUtf8, c.utf8) << c.name;
        EXPECT_EQ(options->lfLineEnds(), c.lf) << c.name;
    }
}

// Takes the three locale variables out of the environment for the length of a test and puts them
// back after it. The environment belongs to the whole process, so a value left behind would reach
// the tests that run later.
class TerminalLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            // getenv points into the environment itself, so the value is copied into a string
            // before unsetenv takes the variable away.
            const char* value = std::getenv(name);
            // nullopt stands for a variable that was not set, which is not the same as one set to
            // nothing. TearDown needs the difference to restore either.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            ::unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TerminalLocale, IsReadFromTheEnvironmentForATerminalOnly)
{
    // A pseudo terminal gives the test a descriptor that counts as a terminal, even when the test
    // program itself runs without one.
    int leader = -1, terminal = -1;
    ASSERT_EQ(::openpty(&leader, &terminal, nullptr, nullptr, nullptr), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // LC_ALL goes before LC_CTYPE, and that before LANG, as in the C library. "xx_YY.UTF-8" must
    // give false although its name ends in UTF-8: a locale that cannot be loaded does not count.
    // The pipe has the same LANG as the first case, so only the kind of descriptor makes the
    // difference. The cases that expect true need C.UTF-8 on the system.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> environment;
        int fd;
        bool utf8;
    } cases[] = {
        {"LANG of UTF-8", {{"LANG", "C.UTF-8"}}, terminal, true},
        {"no locale: C", {}, terminal, false},
        {"LANG=C", {{"LANG", "C"}}, terminal, false},
        {"LC_ALL above LANG", {{"LANG", "C.UTF-8"}, {"LC_ALL", "C"}}, terminal, false},
        {"LC_CTYPE above LANG", {{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, terminal, true},
        {"a locale that is not there", {{"LANG", "xx_YY.UTF-8"}}, terminal, false},
        {"a pipe", {{"LANG", "C.UTF-8"}}, ends[1], false},
    };
    for (const auto& c : cases) {
        // Clears what the case before has set. Otherwise the LC_ALL of one case would overrule the
        // LC_CTYPE of the next.
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
            ::unsetenv(name);
        for (const auto& [name, value] : c.environment)
            ::setenv(name, value, 1);
        EXPECT_EQ(isUtf8Terminal(c.fd), c.utf8) << c.name;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a failed case still gets
    // here and the descriptors are closed.
    for (int fd : {leader, terminal, ends[0], ends[1]})
        ::close(fd);
}

}  // namespace
