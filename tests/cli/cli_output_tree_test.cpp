// Where -O writes: never through a link below the output folder, no second
// name left by a run that ended early, and folders made one level at a time
// however deep the tree.

#include "cli_fixture.h"
#include "platform/pending_file.h"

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
    // A process id that no process has now.
    static pid_t endedProcess()
    {
        const pid_t child = ::fork();
        if (child == 0)
            std::_Exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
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
