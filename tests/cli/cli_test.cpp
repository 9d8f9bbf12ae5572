// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// sorafumi-decode end to end, on the fixtures of tests/data.

#include "cli_fixture.h"

#include <sys/stat.h>

#include <vector>

namespace {

using namespace cli_test;

// Adds nothing to the shared fixture and only names the suite. GoogleTest builds a new fixture
// object for each test, so no test may count on files written by another.
class Cli : public CliFixture {};

TEST_F(Cli, DetectPrintsKindCodeAndNameForEachFile)
{
    // The names are quoted for the shell only: the expected text has the bare path as it was
    // given. One line comes out per file, in the order of the arguments, and a file with neither
    // mail nor form data is still answered, as NOURL.
    const Outcome r = run("--detect " + quoted(data("mail-jis.eml")) + " " + quoted(data("form-euc.txt")) + " " +
                      quoted(data("blank-lines.txt")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "MAIL JIS " + data("mail-jis.eml") + "\nFORM EUC " + data("form-euc.txt") + "\nNOURL JIS " +
                         data("blank-lines.txt") + "\n");
}

TEST_F(Cli, DetectGoesOnPastAMissingFileAndFails)
{
    // The missing file comes first on purpose: the line for the second one on standard output
    // shows that the run went on, while the status still ends as 1.
    const Outcome r = run("--detect " + quoted(file("gone")) + " " + quoted(data("form-euc.txt")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "FORM EUC " + data("form-euc.txt") + "\n");
    EXPECT_NE(r.err.find("このファイルがありません。"), std::string::npos) << r.err;
}

TEST_F(Cli, DecodesEachKindAsTheWindowWould)
{
    // Escapes such as \x82\xB1 are the Shift JIS bytes of the expected text. The mail's pair $3
    // (24 33) becomes 82 B1 when the code is detected, but stays as the two letters $3 under
    // --code sjis. Without --eol, Shift JIS output ends its lines with CR LF and UTF-8 output with
    // LF. Lines holding just a space or a tab come out empty when the code is detected, but are
    // kept when it is given.
    const struct {
        const char* name;
        std::string args;
        std::string expected;
    } cases[] = {
        {"mail, detected", quoted(data("mail-jis.eml")),
         "From: a@example.jp\r\nSubject: test\r\n\r\n\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\nline two "
         "\x8A\xBF\x8E\x9A.\r\n\x82\xBB\x82\xEA\x82\xC5\x82\xCD\r\n"},
        {"mail as SJIS keeps the pairs", "--code sjis " + quoted(data("mail-jis.eml")),
         "From: a@example.jp\r\nSubject: test\r\n\r\n$3$s$K$A$O\r\nline two 4A;z.\r\n$=$l$G$O\r\n"},
        {"form, detected EUC", quoted(data("form-euc.txt")), "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n"},
        {"form as UTF-8, its lines ended by LF", "--to utf-8 " + quoted(data("form-euc.txt")), "name=山田\nnote=x=y\n"},
        {"form as UTF-8 with CR LF", "--to utf-8 --eol crlf " + quoted(data("form-euc.txt")), "name=山田\r\nnote=x=y\r\n"},
        {"form in Shift JIS with LF", "--eol lf " + quoted(data("form-euc.txt")), "name=\x8E\x52\x93\x63\nnote=x=y\n"},
        {"mail in Shift JIS with LF", "--eol=LF " + quoted(data("mail-jis.eml")),
         "From: a@example.jp\nSubject: test\n\n\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\nline two "
         "\x8A\xBF\x8E\x9A.\n\x82\xBB\x82\xEA\x82\xC5\x82\xCD\n"},
        {"mail as UTF-8", "--to utf-8 " + quoted(data("mail-jis.eml")),
         "From: a@example.jp\nSubject: test\n\nこんにちは\nline two 漢字.\nそれでは\n"},
        {"plain lines as UTF-8 with LF", "--code sjis --to utf-8 " + quoted(data("blank-lines.txt")), "\n \n\t\n"},
        {"plain lines with CR LF kept in UTF-8", "--code sjis --to utf-8 --eol crlf " + quoted(data("blank-lines.txt")),
         "\r\n \r\n\t\r\n"},
        {"plain lines, each ended by CR LF", quoted(data("blank-lines.txt")), "\r\n\r\n\r\n"},
        {"plain lines from a chosen code", "--code sjis " + quoted(data("blank-lines.txt")), "\r\n \r\n\t\r\n"},
    };
    // A failed EXPECT does not stop the loop, so one run reports every row that is wrong; the
    // row's name tells which.
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.expected) << c.name;
    }
}

TEST_F(Cli, OutputFileIsReplacedOnlyBySuccess)
{
    // The mode set next, 0640, is neither the 0644 that a new file gets under the common umask 022
    // nor the 0600 of mkstemp, so the permission check below notices a replacement that did not
    // take over the old mode.
    const std::string out = write("out.txt", "old contents");
    ::chmod(out.c_str(), 0640);
    EXPECT_EQ(run("-o " + quoted(out) + " " + quoted(file("missing"))).status, 1);
    EXPECT_EQ(slurp(out), "old contents");

    const Outcome r = run("-o " + quoted(out) + " " + quoted(data("form-euc.txt")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(slurp(out), "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n");
    EXPECT_EQ(fs::status(out).permissions(), fs::perms(0640)) << "the file keeps its permissions";
    // The iterator skips . and .. and does not enter subfolders, so a temporary file left beside
    // OUT would be counted as a fourth entry. The count has to come before this test puts anything
    // else into the folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_))
        ++entries;
    EXPECT_EQ(entries, 3u) << "out.txt, stdout and stderr only: no temporary file left";

    // The readable mail is named first and OUT still holds the form text of the step before, so
    // any part of the mail written too early would show in the comparison.
    EXPECT_EQ(run("-j 2 -o " + quoted(out) + " " + quoted(data("mail-jis.eml")) + " " + quoted(file("missing"))).status, 1);
    EXPECT_EQ(slurp(out), "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n") << "one file failed: OUT stays as it was";
    // Several inputs go into one OUT in the order of the arguments, one after the other with
    // nothing between them; the same form twice gives its two lines twice.
    const Outcome both = run("-j 2 -o " + quoted(out) + " " + quoted(data("form-euc.txt")) + " " + quoted(data("form-euc.txt")));
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(slurp(out), "name=\x8E\x52\x93\x63\r\nnote=x=y\r\nname=\x8E\x52\x93\x63\r\nnote=x=y\r\n");
}

TEST_F(Cli, FilesThatCannotBeReadOrWrittenAreNamedWithTheReason)
{
    const std::string missing = file("missing");
    const std::string mail = data("mail-jis.eml");
    const std::string plain = data("blank-lines.txt");
    const std::string noFolder = file("no/such/out");
    // Standard error is compared whole: program name, the path at fault in brackets, the message,
    // then the reason in parentheses. A failed write names the output and not the input being
    // decoded. On Linux every write to /dev/full fails with ENOSPC, which gives a full disk
    // without filling one.
    const struct {
        const char* name;
        std::string args;
        std::string err;
    } cases[] = {
        {"missing input", quoted(missing),
         "sorafumi-decode: [" + missing + "] このファイルがありません。 (ファイルまたはフォルダがありません)\n"},
        {"folder as input", quoted(folder_.string()),
         "sorafumi-decode: [" + folder_.string() + "] このファイルがありません。 (フォルダです)\n"},
        {"full disk", "-o /dev/full " + quoted(mail),
         "sorafumi-decode: [/dev/full] システムエラーです。 (ディスクに空きがありません)\n"},
        {"full disk, UTF-8", "--to utf-8 -o /dev/full " + quoted(mail),
         "sorafumi-decode: [/dev/full] システムエラーです。 (ディスクに空きがありません)\n"},
        {"full disk, plain text", "-o /dev/full " + quoted(plain),
         "sorafumi-decode: [/dev/full] システムエラーです。 (ディスクに空きがありません)\n"},
        {"output in a missing folder", "-o " + quoted(noFolder) + " " + quoted(mail),
         "sorafumi-decode: [" + noFolder + "] システムエラーです。 (ファイルまたはフォルダがありません)\n"},
        {"output is a folder", "-o " + quoted(folder_.string()) + " " + quoted(mail),
         "sorafumi-decode: [" + folder_.string() + "] システムエラーです。 (フォルダです)\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}

TEST_F(Cli, AFileSizeLimitFailsTheOutputAndLeavesNothingOfIt)
{
    // Each line is 32 bytes, and 26 once its two escape sequences are gone, so 3 MiB of mail still
    // decodes to about 2.4 MiB, well above the limit set below.
    std::string mail;
    while (mail.size() < 3 * 1024 * 1024)
        mail += "Subject: \x1B$B$\"$$\x1B(B plain text\r\n";
    write("big.eml", mail);
    for (const std::string out : {"-o out.txt", "-O out"}) {
        // The limit holds only in the shell started here, so big.eml, written before by the test
        // itself, is not affected. Shells count ulimit -f in blocks of 512 or 1024 bytes, which
        // makes the limit 512 KiB or 1 MiB. Passing it raises SIGXFSZ, whose default action ends
        // the process; status 1 and the message show that the program got the write error instead.
        const Outcome r = run(out + " big.eml", "ulimit -f 1024 && ");
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_NE(r.err.find("(ファイルが大きすぎます)"), std::string::npos) << out << ": " << r.err;
        // Only regular files count as left over, at any depth, so an empty folder made for -O is
        // accepted. The input and the two files that capture the output are left out.
        std::vector<std::string> left;
        for (const auto& e : fs::recursive_directory_iterator(folder_))
            if (e.is_regular_file() && e.path().filename() != "big.eml" && e.path().filename() != "stdout" &&
                e.path().filename() != "stderr")
                left.push_back(e.path().filename().string());
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(left.empty()) << out << ": " << left.front();
    }
}

// --mime and --mbox come from a module installed beside the program. A copy
// of the program without it still decodes, and says what is missing for them.
TEST_F(Cli, WithoutItsMailModuleOnlyMimeAndMboxFail)
{
    fs::create_directories(folder_ / "bin");
    fs::copy_file(decoderPath(), folder_ / "bin" / "sorafumi-decode");
    // Runs the copy in bin instead of decoderPath(), with an empty standard input. std::system
    // gives a wait status, which has to be unpacked; -1 stands for a shell that did not exit
    // normally.
    const auto runCopy = [&](const std::string& args) {
        const int raw = std::system(("cd " + quoted(folder_.string()) + " && bin/sorafumi-decode " + args +
                                     " >out 2>err </dev/null")
                                        .c_str());
        return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(file("out")), slurp(file("err"))};
    };
    const std::string mail = quoted(data("mail-jis.eml"));

    // Equal output from the copy shows that plain decoding does not depend on the module, so its
    // absence must not stop the program at its start.
    const Outcome copy = runCopy(mail);
    EXPECT_EQ(copy.status, 0) << copy.err;
    EXPECT_TRUE(copy.out == run(mail).out);

    // Said once, before any input is read: the missing file is not reached.
    const std::string module = file("bin/" SORAFUMI_MIME_MODULE_BELOW_PROGRAM "/sorafumi-mime.so");
    // The status is 2, as for a usage error, and not the 1 of an input that cannot be read.
    for (const char* option : {"--mime", "--mbox"}) {
        const Outcome r = runCopy(std::string(option) + " " + mail + " " + mail + " missing.eml");
        EXPECT_EQ(r.status, 2) << option;
        // The parentheses hold the words of glibc's dynamic loader. The path lies below the copy's
        // own bin folder, so the module is looked for relative to the running program.
        EXPECT_EQ(r.err, "sorafumi-decode: " + std::string(option) +
                             " needs the mail-message module, which could not be loaded (" + module +
                             ": cannot open shared object file: No such file or directory)\n")
            << option;
        EXPECT_EQ(r.out, "") << option;
    }
}

// Standard output that cannot take the text is named once, as standard
// output, and the run ends there: the inputs after it are not decoded.
TEST_F(Cli, AFullStandardOutputIsNamedOnceAndEndsTheRun)
{
    const std::string mail = quoted(data("mail-jis.eml"));
    const std::string plain = quoted(data("blank-lines.txt"));
    // A line starting with "From " opens each message, so this one file holds two; even a single
    // mbox has more to write after the first failure.
    const std::string mbox = quoted(write("inbox.mbox", "From a@example.jp Mon Apr  1 10:00:00 2024\nSubject: m\n\nx\n\n"
                                                        "From a@example.jp Mon Apr  1 10:00:00 2024\nSubject: n\n\ny\n"));
    const std::string expected = "sorafumi-decode: [標準出力] システムエラーです。 (ディスクに空きがありません)\n";
    // Every row names at least two inputs, so a run that went on would print the message again. In
    // the last row it would also complain about missing.eml.
    for (const std::string& args : {mail + " " + mail, "--to utf-8 " + mail + " " + mail, plain + " " + plain,
                                   "--detect " + mail + " " + mail, "-j 2 " + mail + " " + mail + " " + mail,
                                   "--mime " + mail + " " + mail, "--mbox " + mbox + " " + mbox,
                                   mail + " " + mail + " missing.eml"}) {
        const Outcome r = runWithOutput(args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.err, expected) << args;
    }
}

TEST_F(Cli, CodesAreTakenInAnyLetterCase)
{
    const Outcome lower = run("--code euc --to utf-8 " + quoted(data("form-euc.txt")));
    // Values are given both after a space and after =. The spelling utf8 without its hyphen is
    // good for --to, while --code utf8 is among the usage errors below.
    for (const char* args : {"--code EUC --to UTF-8", "--code=Euc --to=Utf-8", "--code eUc --to utf8"}) {
        const Outcome r = run(std::string(args) + " " + quoted(data("form-euc.txt")));
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(r.out, lower.out) << args;
    }
}

TEST_F(Cli, UsageErrorsHelpAndVersion)
{
    // No file x is made here, yet the status is 2 and not the 1 of a missing input: the options
    // are judged before an input is opened. In -rx it is the x that is unknown, and --m is the
    // start of two options.
    for (const char* args : {"--code utf8 x", "--to latin1 x", "-o", "-O", "-j 0 x", "-j x y", "--bogus x",
                             "-o a -O b x", "--detect -O d x", "--detect --mbox x", "--eol x", "-rx", "--m x"}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: sorafumi-decode"), std::string::npos) << args;
        // 17 is the length of "sorafumi-decode: ". Each step goes to the character after the next
        // newline; after the last newline that is the size of the text, which ends the loop.
        for (std::size_t line = 0; line < r.err.size(); line = r.err.find('\n', line) + 1)
            EXPECT_EQ(r.err.compare(line, 17, "sorafumi-decode: "), 0) << "every line names the program: " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
    // The first line in getopt's words.
    const struct {
        const char* args;
        const char* first;
    } getoptLines[] = {
        {"--bogus x", "sorafumi-decode: unrecognized option '--bogus'\n"},
        {"-rx", "sorafumi-decode: invalid option -- 'x'\n"},
        {"-o", "sorafumi-decode: option requires an argument -- 'o'\n"},
        {"--m x", "sorafumi-decode: option '--m' is ambiguous; possibilities: '--mime' '--mbox'\n"},
    };
    // rfind from position 0 can match only at the very start, so this tests how the text begins
    // and leaves open the usage lines that follow.
    for (const auto& g : getoptLines)
        EXPECT_EQ(run(g.args).err.rfind(g.first, 0), 0u) << g.args;
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--detect", "--code", "--to", "--output", "--output-dir", "--force", "--recursive",
                               "--include", "--mbox", "--jobs", "--quiet", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("--eol"), std::string::npos);
    const Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("sorafumi-decode ", 0), 0u);
    // --vers fits only --version, and getopt_long takes an unambiguous beginning for the whole
    // option, unlike --m above.
    for (const char* same : {"-V", "-v", "--vers"})
        EXPECT_EQ(run(same).out, version.out) << same;
}

TEST_F(Cli, HelpAndVersionThatCannotBeWrittenFail)
{
    // Texts this short would fit into an output buffer, where a failure shows only at the flush;
    // status 1 means that it is noticed before the program exits.
    for (const char* args : {"--help", "--version", "-V"}) {
        const Outcome r = runWithOutput(args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.err, "sorafumi-decode: [標準出力] システムエラーです。 (ディスクに空きがありません)\n") << args;
    }
}

// SORAFUMI_SIMD_LEVEL picks the level that the decoding runs at, which
// writes the same bytes; a value that names no level, or a level above what
// this processor runs, is named once on standard error (also where the
// mail-message module runs too), and the decoding goes on at the best level.
TEST_F(Cli, TheSimdLevelOfTheEnvironmentWritesTheSameBytes)
{
    for (const std::string& args : {"--to utf-8 " + quoted(data("mail-jis.eml")) + " " + quoted(data("form-sjis.txt")),
                                   "--mime " + quoted(data("mail-jis.eml"))}) {
        // The reference is a run for which the test sets no level, so the program chooses for
        // itself.
        const Outcome best = run(args);
        ASSERT_EQ(best.status, 0) << args << ": " << best.err;
        for (const std::string level : {"scalar", "sse2", "avx2", "avx512", "AVX2"}) {
            const Outcome r = run(args, "SORAFUMI_SIMD_LEVEL=" + level + " ");
            EXPECT_EQ(r.status, 0) << level << ", " << args;
            EXPECT_EQ(r.out, best.out) << level << ", " << args;
            const std::string above = "sorafumi-decode: SORAFUMI_SIMD_LEVEL=" + level + " is above what this processor runs; ";
            // Which levels pass silently depends on the processor running the test, so both
            // outcomes are allowed: no message, or exactly one line, whose first newline is its
            // last character. scalar must be silent, since no processor is below it.
            EXPECT_TRUE(r.err.empty() || (level != "scalar" && r.err.rfind(above, 0) == 0 &&
                                          r.err.find('\n') == r.err.size() - 1))
                << level << ", " << args << ": " << r.err;
        }
        const Outcome bogus = run(args, "SORAFUMI_SIMD_LEVEL=fast ");
        EXPECT_EQ(bogus.status, 0) << args;
        EXPECT_EQ(bogus.out, best.out) << args;
        EXPECT_EQ(bogus.err.rfind("sorafumi-decode: SORAFUMI_SIMD_LEVEL=fast names no level (scalar, sse2, avx2, avx512); ", 0), 0u)
            << args << ": " << bogus.err;
        // An empty text would pass here, as both sides would be npos; the check before it is what
        // demands the message.
        EXPECT_EQ(bogus.err.find('\n'), bogus.err.size() - 1) << "one line: " << bogus.err;
    }
}

TEST_F(Cli, DashAsOutputIsStandardOutput)
{
    const Outcome r = run("-o - " + quoted(data("form-euc.txt")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n");
    // Commands run in folder_, so a dash taken for a file name would have left its file there.
    EXPECT_FALSE(fs::exists(folder_ / "-"));
}

}  // namespace

namespace {

// A mail whose first segment is plain JIS and whose later segments hold EUC
// pairs: a decoding that starts as JIS must start over as EUC. `filler`
// lines between them make it small (converted at once) or large
// (converted beside its decoding).
std::string lateEightBitMail(int filler)
{
    std::string mail = "Subject: late\r\n\r\n\x1B$B$3$s$K$A$O\x1B(B hello\r\n";
    // A filler line is 34 bytes, so 40000 of them put about 1.3 MiB between the first segment and
    // the late ones, and 1 puts almost nothing.
    for (int i = 0; i < filler; ++i)
        mail += "plain ascii line for filler text\r\n";
    // These are the pairs of the first segment with the high bit set: 24 33 becomes A4 B3, the
    // same character in EUC. The escape sequences around them stay as in JIS.
    for (int i = 0; i < 3; ++i)
        mail += "\x1B$B\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF\x1B(B\r\n";  // こんにちは in EUC-JP
    return mail;
}

}  // namespace

TEST_F(Cli, AMailThatTurnsOutEightBitIsDecodedOnceWhereverItsTextGoes)
{
    for (const int filler : {1, 40000}) {
        const std::string mail = write("late.eml", lateEightBitMail(filler));
        const Outcome sjis = run(quoted(mail));
        ASSERT_EQ(sjis.status, 0) << sjis.err;
        // The line end in the pattern matters: the first segment gives the same five characters
        // but is followed by " hello", so only a late segment can match.
        ASSERT_NE(sjis.out.find("\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\n"), std::string::npos) << "read as EUC";
        const std::string sjisFile = write("late-sjis.txt", sjis.out);
        // The same text in each output form: UTF-8 (LF or CR LF), Shift JIS with LF.
        for (const std::string form : {"--to utf-8", "--to utf-8 --eol crlf", "--eol lf"}) {
            // The reference is made from text that is Shift JIS from its first byte, so no
            // start-over takes part in it. Text left from the abandoned JIS attempt would make the
            // outputs below differ from it.
            const Outcome expected = run("--code sjis " + form + " " + quoted(sjisFile));
            ASSERT_EQ(expected.status, 0) << expected.err;

            const std::string out = file("late-out.txt");
            const struct {
                const char* name;
                // The row for -o ends with cat, which runs only after success and brings OUT to
                // the captured standard output, so all rows are compared in the same way.
                std::string command;
            } outputs[] = {
                {"standard output", form + " " + quoted(mail)},
                {"a pipe", form + " " + quoted(mail) + " | cat"},
                {"-o OUT", form + " -o " + quoted(out) + " " + quoted(mail) + " && cat " + quoted(out)},
                {"two files, two jobs", "-j 2 " + form + " " + quoted(mail) + " " + quoted(mail)},
            };
            for (const auto& o : outputs) {
                // No redirection of standard input, which would reach cat instead.
                const Outcome r = run(o.command, "true && ");
                EXPECT_EQ(r.status, 0) << o.name << ": " << r.err;
                const std::string whole =
                    std::string(o.name) == "two files, two jobs" ? expected.out + expected.out : expected.out;
                // Compared with == inside EXPECT_TRUE, so that a failure prints two sizes and not
                // more than a MiB of text.
                EXPECT_TRUE(r.out == whole) << form << ", " << o.name << ", filler " << filler << ": " << r.out.size()
                                            << " bytes, expected " << whole.size();
            }
        }
    }
}

// Given its code, a long file that begins as form data is decoded so while
// the rest is looked at for ESC $ B; a segment late in it with no pair
// makes it plain text after all, which is then written as plain text, line
// by line, into whatever output, as for a short file read at once.
TEST_F(Cli, FormDataThatTurnsOutPlainTextIsWrittenAsPlainText)
{
    // The loop below stops at the first length not under the size: for 100 that is 8 + 5 * 20 =
    // 108 bytes. The larger size gives a single line of about 1.2 MiB.
    for (const std::size_t size : {std::size_t{100}, std::size_t{1200} * 1024}) {
        std::string line = "a=%82%A0";
        while (line.size() < size)
            line += "&b=%82%A0%82%A2+text";
        // Opens a two-byte segment and closes it at once, so it holds no pair. It stands at the
        // very end, after everything before it has looked like form data.
        line += "\x1B$B\x1B(B";
        const std::string input = write("late-empty.txt", line + "\r\n");
        const std::string out = file("out.txt");
        // Both forms end lines with CR LF, and the line is pure ASCII, the same bytes in Shift JIS
        // and UTF-8, so one expected text serves for both.
        for (const std::string form : {"", "--to utf-8 --eol crlf"}) {
            const struct {
                const char* name;
                std::string command;
            } outputs[] = {
                {"standard output", "--code sjis " + form + " " + quoted(input)},
                {"-o OUT", "--code sjis " + form + " -o " + quoted(out) + " " + quoted(input) + " && cat " + quoted(out)},
            };
            for (const auto& o : outputs) {
                const Outcome r = run(o.command, "true && ");
                EXPECT_EQ(r.status, 0) << o.name << ": " << r.err;
                // As plain text the line comes back untouched: %82%A0 stays six letters, where
                // form decoding would have made one character of it, and the empty segment keeps
                // its escape sequences.
                EXPECT_TRUE(r.out == line + "\r\n")
                    << size << " bytes, " << form << ", " << o.name << ": " << r.out.size() << " bytes written";
            }
        }
    }
}
