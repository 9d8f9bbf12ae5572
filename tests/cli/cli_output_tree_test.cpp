// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Where -O, -o and -r read and write: never through a link below the output
// folder, never a copy more readable than its input, never an output over
// one of the inputs, no second name left by a run that ended early, no input
// taken from a link that leads out of the folder walked or from a name that
// begins with a dot unless a mask names it, and folders made one level at a
// time however deep the tree.

#include "cli_fixture.h"
#include "platform/pending_file.h"
#include "support/ended_process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <set>
#include <vector>

namespace {

using namespace cli_test;

class OutputTree : public CliFixture {
protected:
    std::string alone(const std::string& path)
    {
        const Outcome r = run(quoted(path));
        EXPECT_EQ(r.status, 0) << path << ": " << r.err;
        return r.out;
    }
    // Every file and link below `folder` (hidden ones too), by its path relative to it.
    std::set<std::string> filesBelow(const std::string& folder) const
    {
        std::set<std::string> names;
        if (!fs::exists(file(folder)))
            return names;
        for (const auto& e : fs::recursive_directory_iterator(file(folder)))
            if (!e.is_directory() || e.is_symlink())
                names.insert(e.path().lexically_relative(file(folder)).string());
        return names;
    }
    mode_t permissionsOf(const std::string& name) const
    {
        struct stat st {};
        EXPECT_EQ(::stat(file(name).c_str(), &st), 0) << name;
        return st.st_mode & 07777;
    }
};

TEST_F(OutputTree, NoFileIsWrittenThroughALinkBelowTheOutputFolder)
{
    const std::string mail = slurp(data("mail-jis.eml"));
    for (const char* name : {"in/sub/a.eml", "in/sub/deeper/b.eml", "in/c.eml", "in/other/inner/d.eml"})
        write(name, mail);
    fs::create_directories(file("outside"));
    fs::create_directories(file("out/other"));
    fs::create_directory_symlink("../outside", file("out/sub"));
    fs::create_directory_symlink("../../outside", file("out/other/inner"));
    for (const char* force : {"", "--force "}) {
        const Outcome r = run(std::string(force) + "-r -O out in");
        EXPECT_EQ(r.status, 1) << force;
        EXPECT_EQ(r.err,
                  "sorafumi-decode: [out/other/inner/d.eml.txt] システムエラーです。 (out/other/inner is a link; links "
                  "below the output folder are not followed)\n"
                  "sorafumi-decode: [out/sub/a.eml.txt] システムエラーです。 (out/sub is a link; links below the "
                  "output folder are not followed)\n"
                  "sorafumi-decode: [out/sub/deeper/b.eml.txt] システムエラーです。 (out/sub is a link; links below "
                  "the output folder are not followed)\n")
            << force;
        EXPECT_EQ(filesBelow("outside"), std::set<std::string>{}) << force << "nothing written outside";
        EXPECT_EQ(filesBelow("out"), (std::set<std::string>{"c.eml.txt", "other/inner", "sub"})) << force;
    }
    // The output folder itself is the user's to name, a link or not.
    fs::create_directory_symlink("outside", file("named-link"));
    const Outcome named = run("-r -O named-link in/sub");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(filesBelow("outside"), (std::set<std::string>{"a.eml.txt", "deeper/b.eml.txt"}));
}

// With the umask 022 every copy may be at most 0644.
TEST_F(OutputTree, ACopyIsNeverMoreReadableThanItsInput)
{
    const std::string mail = slurp(data("mail-jis.eml"));
    const struct {
        mode_t input;
        mode_t copy;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0400, 0400}, {0666, 0644}, {0604, 0604}, {0755, 0644}};
    for (const auto& c : cases) {
        const std::string context = "input mode " + std::to_string(c.input);
        fs::remove_all(file("in"));
        fs::remove_all(file("out"));
        fs::remove_all(file("walked"));
        fs::remove(file("one.txt"));
        write("in/m.eml", mail);
        ::chmod(file("in/m.eml").c_str(), c.input);
        for (const std::string args : {"-O out in/m.eml", "-o one.txt in/m.eml", "-r -O walked in"}) {
            const Outcome r = run(args + " </dev/null", "umask 022 && ");
            EXPECT_EQ(r.status, 0) << context << ", " << args << ": " << r.err;
        }
        EXPECT_EQ(permissionsOf("out/m.eml.txt"), c.copy) << context << ", -O";
        EXPECT_EQ(permissionsOf("one.txt"), c.copy) << context << ", -o";
        EXPECT_EQ(permissionsOf("walked/m.eml.txt"), c.copy) << context << ", -r -O";
    }

    // Several inputs into one -o file: readable by no one that cannot read each of them.
    write("a.eml", mail);
    write("b.eml", mail);
    ::chmod(file("a.eml").c_str(), 0640);
    ::chmod(file("b.eml").c_str(), 0604);
    fs::remove(file("both.txt"));
    EXPECT_EQ(run("-o both.txt a.eml b.eml </dev/null", "umask 022 && ").status, 0);
    EXPECT_EQ(permissionsOf("both.txt"), 0600u);
    // A file replaced keeps what it had, less what an input does not allow.
    const struct {
        mode_t replaced;
        mode_t input;
        mode_t after;
    } replacedCases[] = {{0640, 0644, 0640}, {0664, 0640, 0640}, {0775, 0604, 0715}};
    for (const auto& c : replacedCases) {
        write("kept.txt", "old");
        ::chmod(file("kept.txt").c_str(), c.replaced);
        ::chmod(file("a.eml").c_str(), c.input);
        EXPECT_EQ(run("-o kept.txt a.eml </dev/null", "umask 022 && ").status, 0);
        EXPECT_EQ(permissionsOf("kept.txt"), c.after) << "replaced " << c.replaced << ", input " << c.input;
    }
    // Standard input has no permissions of its own: a copy of it is made as any new file.
    ::chmod(file("a.eml").c_str(), 0600);
    EXPECT_EQ(run("-O stdin-out - < a.eml", "umask 022 && ").status, 0);
    EXPECT_EQ(permissionsOf("stdin-out/stdin.txt"), 0644u);
    // The messages of an mbox file are copies of it.
    write("inbox", "From a@example.jp Mon Apr  1 10:00:00 2024\n" + mail);
    ::chmod(file("inbox").c_str(), 0640);
    const Outcome box = run("--mbox -O boxes inbox </dev/null", "umask 022 && ");
    EXPECT_EQ(box.status, 0) << box.err;
    EXPECT_EQ(permissionsOf("boxes/inbox-000001.txt"), 0640u);
}

TEST_F(OutputTree, AWalkTakesNoFileFromALinkThatLeadsOutOfTheFolder)
{
    const std::string mail = slurp(data("mail-jis.eml"));
    write("secret/s.eml", mail);
    write("in/a.eml", mail);
    write("in/sub/b.eml", mail);
    fs::create_symlink("../secret/s.eml", file("in/out-relative.eml"));
    fs::create_symlink(file("secret/s.eml"), file("in/out-absolute.eml"));
    fs::create_symlink("../in/../secret/s.eml", file("in/out-and-back.eml"));
    fs::create_symlink("a.eml", file("in/inside.eml"));
    fs::create_symlink("../a.eml", file("in/sub/up-inside.eml"));
    fs::create_symlink(file("in/sub/b.eml"), file("in/absolute-inside.eml"));
    fs::create_symlink("../in/a.eml", file("in/out-and-in.eml"));
    fs::create_directory_symlink("sub", file("in/folder-link"));
    const std::string skipped = "sorafumi-decode: [in/out-absolute.eml] このファイルがありません。 (a link that leads "
                                "out of the folder walked)\n"
                                "sorafumi-decode: [in/out-and-back.eml] このファイルがありません。 (a link that leads "
                                "out of the folder walked)\n"
                                "sorafumi-decode: [in/out-relative.eml] このファイルがありません。 (a link that leads "
                                "out of the folder walked)\n";
    const Outcome r = run("-r -O out in");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, skipped);
    EXPECT_EQ(filesBelow("out"), (std::set<std::string>{"a.eml.txt", "absolute-inside.eml.txt", "inside.eml.txt",
                                                        "out-and-in.eml.txt", "sub/b.eml.txt",
                                                        "sub/up-inside.eml.txt"}));
    EXPECT_EQ(slurp(file("out/sub/up-inside.eml.txt")), alone(file("in/a.eml")));

    const Outcome detected = run("--detect -r in");
    EXPECT_EQ(detected.status, 1);
    EXPECT_EQ(detected.err, skipped);
    EXPECT_EQ(detected.out.find("out-"), detected.out.find("out-and-in")) << detected.out;

    // A link named on the command line is the user's own choice.
    const Outcome named = run("-O named in/out-relative.eml");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(filesBelow("named"), std::set<std::string>{"out-relative.eml.txt"});
}

TEST_F(OutputTree, NamesBeginningWithADotAreWalkedOnlyWhenAMaskNamesThem)
{
    const std::string mail = slurp(data("form-sjis.txt"));
    for (const char* name : {"in/a.eml", "in/.hidden.eml", "in/.git/x.eml", "in/sub/.b.eml", "in/sub/c.eml"})
        write(name, mail);
    write("in/" + platform::temporaryFileName(::getpid()), mail);
    const struct {
        const char* include;
        std::set<std::string> outputs;
    } cases[] = {
        {"", {"a.eml.txt", "sub/c.eml.txt"}},
        {"*.*", {"a.eml.txt", "sub/c.eml.txt"}},
        {"*.eml", {"a.eml.txt", "sub/c.eml.txt"}},
        {"?hidden.eml", {}},
        {".*", {".hidden.eml.txt", "sub/.b.eml.txt"}},
        {".h*", {".hidden.eml.txt"}},
        {"*.eml;.*", {"a.eml.txt", ".hidden.eml.txt", ".git/x.eml.txt", "sub/.b.eml.txt", "sub/c.eml.txt"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(file("out"));
        const Outcome r = run("-r --include " + quoted(c.include) + " -O out in");
        EXPECT_EQ(r.status, 0) << c.include << ": " << r.err;
        EXPECT_EQ(filesBelow("out"), c.outputs) << c.include;
    }
    const Outcome named = run("-O named in/.hidden.eml");
    EXPECT_EQ(named.status, 0) << "a name given is decoded: " << named.err;
}

// A run that ends between giving a replacing file its temporary name and
// renaming it (a kill) leaves that name; the next run into the folder
// removes it once the process that made it has ended.
TEST_F(OutputTree, ALaterRunRemovesWhatAnEndedRunLeftUnderATemporaryName)
{
    const std::string mail = slurp(data("mail-jis.eml"));
    write("in/a.eml", mail);
    write("in/sub/b.eml", mail);
    const std::string left = platform::temporaryFileName(endedProcess());
    const std::string living = platform::temporaryFileName(::getpid());
    const std::string otherMachine = ".sorafumi-elsewhere.example-1-0123456789abcdef";
    for (const std::string& name : {left, living, otherMachine}) {
        write("out/" + name, "half");
        write("out/sub/" + name, "half");
    }
    write("out/" + left.substr(0, left.size() - 1), "a name of the user's own");
    const Outcome r = run("-r --force -O out in");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(filesBelow("out"),
              (std::set<std::string>{"a.eml.txt", "sub/b.eml.txt", living, "sub/" + living, otherMachine,
                                     "sub/" + otherMachine, left.substr(0, left.size() - 1)}));
}

TEST_F(OutputTree, AnOutputThatIsAlsoAnInputIsRefused)
{
    const std::string mail = slurp(data("mail-jis.eml"));
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"-o a.eml a.eml", "sorafumi-decode: [a.eml] システムエラーです。 (the same file as the output a.eml)\n"},
        {"-o a.eml b.eml a.eml", "sorafumi-decode: [a.eml] システムエラーです。 (the same file as the output a.eml)\n"},
        {"-o ./a.eml sub/../a.eml",
         "sorafumi-decode: [sub/../a.eml] システムエラーです。 (the same file as the output ./a.eml)\n"},
        {"-o link.eml a.eml", "sorafumi-decode: [a.eml] システムエラーです。 (the same file as the output link.eml)\n"},
        {"-o hard.eml a.eml", "sorafumi-decode: [a.eml] システムエラーです。 (the same file as the output hard.eml)\n"},
        {"-o a.eml - < a.eml", "sorafumi-decode: [-] システムエラーです。 (the same file as the output a.eml)\n"},
        {"-j 2 -r -o in/x.eml in", "sorafumi-decode: [in/x.eml] システムエラーです。 (the same file as the output in/x.eml)\n"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder_ / "in");
        for (const char* name : {"a.eml", "b.eml", "in/x.eml", "in/y.eml"})
            fs::remove(file(name));
        write("a.eml", mail);
        write("b.eml", mail);
        write("in/x.eml", mail);
        write("in/y.eml", mail);
        fs::create_directories(file("sub"));
        fs::remove(file("link.eml"));
        fs::remove(file("hard.eml"));
        fs::create_symlink("a.eml", file("link.eml"));
        fs::create_hard_link(file("a.eml"), file("hard.eml"));
        const Outcome r = run(c.args, "true; ");
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(slurp(file("a.eml")), mail) << c.args << ": the input is as it was";
        EXPECT_EQ(slurp(file("in/x.eml")), mail) << c.args << ": the input is as it was";
    }
}

// Each output folder is made relative to the one above it, so a tree far
// deeper than a path of its folders' names could be given at once (but
// with every input's own path short enough to open) comes out whole.
TEST_F(OutputTree, AVeryDeepTreeComesOutWhole)
{
    constexpr int kDepth = 1500;
    const std::string mail = slurp(data("form-sjis.txt"));
    int folder = ::open(file(".").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::mkdirat(folder, "in", 0755), 0);
    for (int level = 0; level <= kDepth; ++level) {
        const int below = ::openat(folder, level == 0 ? "in" : "d", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = below;
        ASSERT_GE(folder, 0) << level;
        const int fd = ::openat(folder, "m.eml", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_EQ(::write(fd, mail.data(), mail.size()), static_cast<ssize_t>(mail.size()));
        ::close(fd);
        if (level < kDepth) {
            ASSERT_EQ(::mkdirat(folder, "d", 0755), 0);
        }
    }
    ::close(folder);
    const Outcome r = run("-r -O out in");
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 300);
    std::string deepest = "out";
    for (int level = 0; level < kDepth; ++level)
        deepest += "/d";
    EXPECT_EQ(slurp(file(deepest + "/m.eml.txt")), alone(file("in" + deepest.substr(3) + "/m.eml")));
    std::size_t written = 0;
    for (const auto& e : fs::recursive_directory_iterator(file("out")))
        written += e.is_regular_file();
    EXPECT_EQ(written, static_cast<std::size_t>(kDepth + 1));
}

}  // namespace
