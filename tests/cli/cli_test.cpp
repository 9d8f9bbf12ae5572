// sorafumi-decode end to end, on the fixtures of tests/data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("sorafumi-cli-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    Outcome run(const std::string& args)
    {
        const std::string command = quoted(SORAFUMI_DECODE) + " " + args + " >" + quoted(file("stdout")) + " 2>" +
                                    quoted(file("stderr")) + " </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(file("stdout")), slurp(file("stderr"))};
    }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    static std::string data(const std::string& name) { return std::string(TEST_DATA) + "/" + name; }
    std::string write(const std::string& name, const std::string& content) const
    {
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    }

    fs::path folder_;
};

TEST_F(Cli, DetectPrintsKindCodeAndNameForEachFile)
{
    const Outcome r = run("--detect " + quoted(data("mail-jis.eml")) + " " + quoted(data("form-euc.txt")) + " " +
                      quoted(data("blank-lines.txt")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "MAIL JIS " + data("mail-jis.eml") + "\nFORM EUC " + data("form-euc.txt") + "\nNOURL JIS " +
                         data("blank-lines.txt") + "\n");
}

TEST_F(Cli, DetectGoesOnPastAMissingFileAndFails)
{
    const Outcome r = run("--detect " + quoted(file("gone")) + " " + quoted(data("form-euc.txt")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "FORM EUC " + data("form-euc.txt") + "\n");
    EXPECT_NE(r.err.find("このファイルがありません。"), std::string::npos) << r.err;
}

TEST_F(Cli, DecodesEachKindAsTheWindowWould)
{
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
        {"form as UTF-8", "--to utf-8 " + quoted(data("form-euc.txt")), "name=山田\r\nnote=x=y\r\n"},
        {"plain lines, each ended by CR LF", quoted(data("blank-lines.txt")), "\r\n\r\n\r\n"},
        {"plain lines from a chosen code", "--code sjis " + quoted(data("blank-lines.txt")), "\r\n \r\n\t\r\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.expected) << c.name;
    }
}

TEST_F(Cli, OutputFileIsReplacedOnlyBySuccess)
{
    const std::string out = write("out.txt", "old contents");
    ::chmod(out.c_str(), 0640);
    EXPECT_EQ(run("-o " + quoted(out) + " " + quoted(file("missing"))).status, 1);
    EXPECT_EQ(slurp(out), "old contents");

    const Outcome r = run("-o " + quoted(out) + " " + quoted(data("form-euc.txt")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(slurp(out), "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n");
    EXPECT_EQ(fs::status(out).permissions(), fs::perms(0640)) << "the file keeps its permissions";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_))
        ++entries;
    EXPECT_EQ(entries, 3u) << "out.txt, stdout and stderr only: no temporary file left";
}

TEST_F(Cli, FilesThatCannotBeReadOrWritten)
{
    const struct {
        const char* name;
        std::string args;
        const char* message;
    } cases[] = {
        {"missing input", quoted(file("missing")), "このファイルがありません。"},
        {"folder as input", quoted(folder_.string()), "このファイルがありません。"},
        {"full disk", "-o /dev/full " + quoted(data("mail-jis.eml")), "システムエラーです。"},
        {"full disk, plain text", "-o /dev/full " + quoted(data("blank-lines.txt")), "システムエラーです。"},
        {"output in a missing folder", "-o " + quoted(file("no/such/out")) + " " + quoted(data("form-euc.txt")),
         "No such file or directory"},
        {"output is a folder", "-o " + quoted(folder_.string()) + " " + quoted(data("form-euc.txt")),
         "Is a directory"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST_F(Cli, UsageErrorsHelpAndVersion)
{
    for (const char* args : {"", "--code utf8 x", "--to latin1 x", "-o", "--bogus x", "a b"}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: sorafumi-decode"), std::string::npos) << args;
    }
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--detect"), std::string::npos);
    const Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("sorafumi-decode ", 0), 0u);
}

}  // namespace
