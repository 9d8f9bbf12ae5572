// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// sorafumi-decode --mime end to end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// status is the exit code of the run, or -1 when the shell itself did not exit normally.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& p)
{
    // Binary mode keeps CR LF and Shift JIS bytes as they are. A file that cannot be opened reads
    // as an empty string, not as an error.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes one shell word of a path with spaces or the like. The string must hold no single quote
// itself, since that would end the word early.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

class CliMime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        folder_ = fs::temp_directory_path() /
                  ("sorafumi-cli-mime-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is cleared before
        // this one is made.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    Outcome run(const std::string& args)
    {
        // args goes into the shell command as it stands, so callers quote the paths in it
        // themselves.
        const std::string command = quoted(SORAFUMI_DECODE) + " " + args + " >" + quoted(file("stdout")) + " 2>" +
                                    quoted(file("stderr")) + " </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(file("stdout")), slurp(file("stderr"))};
    }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    static std::string mail(const std::string& name) { return std::string(TEST_DATA) + "/mime/" + name; }

    fs::path folder_;
};

TEST_F(CliMime, WritesTheRenderingInShiftJisOrUtf8)
{
    const Outcome sjis = run("--mime " + quoted(mail("subject-row13.eml")));
    EXPECT_EQ(sjis.status, 0) << sjis.err;
    // The heading is looked for as Shift JIS bytes: 87 40 is the circled one of row 13, then 89 EF
    // and 8B 63 are the two kanji.
    EXPECT_NE(sjis.out.find("Subject: \x87\x40\x89\xEF\x8B\x63"), std::string::npos);  // ①会議

    // The same text twice, differing in line ends only, so that each form below is compared byte
    // for byte with what it must give.
    const std::string crLf = "From: qp@example.jp\r\nDate: Thu, 3 Apr 2008 11:00:00 +0900\r\nSubject: QP JIS\r\n\r\n"
                             "こんにちは、quoted-printable の本文です。\r\n二行目です。\r\n";
    const std::string lf = "From: qp@example.jp\nDate: Thu, 3 Apr 2008 11:00:00 +0900\nSubject: QP JIS\n\n"
                           "こんにちは、quoted-printable の本文です。\n二行目です。\n";
    const struct {
        const char* options;
        std::string expected;
    } forms[] = {
        {"--to utf-8", lf},
        {"--to utf-8 --eol lf", lf},
        {"--to utf-8 --eol crlf", crLf},
    };
    for (const auto& f : forms) {
        const Outcome utf8 = run("--mime " + std::string(f.options) + " " + quoted(mail("qp-jis.eml")));
        EXPECT_EQ(utf8.status, 0) << utf8.err;
        EXPECT_EQ(utf8.out, f.expected) << f.options;
    }
}

TEST_F(CliMime, ShiftJisKeepsCrLfUnlessLfIsAsked)
{
    for (const char* name : {"subject-row13.eml", "bounce.eml", "multipart-image.eml"}) {
        const Outcome crLf = run("--mime " + quoted(mail(name)));
        const Outcome lf = run("--mime --eol lf " + quoted(mail(name)));
        EXPECT_EQ(crLf.status, 0) << crLf.err;
        EXPECT_EQ(lf.status, 0) << lf.err;
        std::string expected;
        // Drops a CR only where an LF follows it: "a\r\nb" loses the byte at index 1 and becomes
        // "a\nb", while a lone CR would stay. At the last byte, compare looks at the one character
        // left, so it does not run past the end.
        for (std::size_t i = 0; i < crLf.out.size(); ++i)
            if (crLf.out.compare(i, 2, "\r\n") != 0)
                expected += crLf.out[i];
        // Without a CR LF in the default output, the comparison with the LF form would prove
        // nothing.
        EXPECT_NE(crLf.out.find("\r\n"), std::string::npos) << name;
        // Compared inside EXPECT_TRUE, so that a failure prints the name of the mail and not two
        // whole renderings.
        EXPECT_TRUE(lf.out == expected) << name;
        EXPECT_EQ(run("--mime --eol crlf " + quoted(mail(name))).out, crLf.out) << name;
    }
}

TEST_F(CliMime, OutputFileIsReplacedOnlyBySuccess)
{
    const std::string out = file("out.txt");
    // The unnamed stream closes at the end of this statement, so the old contents are in the file
    // before the decoder starts.
    std::ofstream(out) << "old contents";
    const Outcome missing = run("--mime -o " + quoted(out) + " " + quoted(file("missing.eml")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("このファイルがありません。"), std::string::npos) << missing.err;
    EXPECT_EQ(slurp(out), "old contents");

    const Outcome written = run("--mime -o " + quoted(out) + " " + quoted(mail("alternative.eml")));
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    // The second run overwrites the captured stdout file, which does no harm: written.out was
    // copied before.
    EXPECT_EQ(slurp(out), run("--mime " + quoted(mail("alternative.eml"))).out);
}

TEST_F(CliMime, FullDiskIsASystemError)
{
    // /dev/full can be opened but refuses what is written to it with "no space left", so the error
    // comes from the writing and not from the opening.
    const Outcome r = run("--mime -o /dev/full " + quoted(mail("alternative.eml")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("システムエラーです。"), std::string::npos) << r.err;
}

TEST_F(CliMime, DoesNotGoWithDetect)
{
    const Outcome r = run("--mime --detect " + quoted(mail("alternative.eml")));
    // A wrong command line ends with 2, a run that failed on its files with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: sorafumi-decode"), std::string::npos);
}

TEST_F(CliMime, WithoutTheOptionTheDesignedDecodingIsWhatRuns)
{
    // The ASCII mail labelled ISO-2022-JP holds no ESC $ B: the designed path
    // takes it for JIS form data, and keeps doing so unless --mime is given.
    const Outcome designed = run(quoted(mail("ascii-labelled-jis.eml")));
    EXPECT_EQ(designed.status, 0);
    EXPECT_EQ(designed.out.find("Hello,"), std::string::npos);
    EXPECT_NE(run("--mime " + quoted(mail("ascii-labelled-jis.eml"))).out.find("Hello,"), std::string::npos);
}

}  // namespace
