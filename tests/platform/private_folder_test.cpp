// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The private folder is used only when it is a folder of the user's alone,
// and files are made in it only afresh, never through what stands under
// their names.

#include "platform/private_folder.h"

#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FolderState;
using platform::PrivateName;

// Given as both user and group id to chown in the tests that need root. Those tests run as user 0,
// so a folder or file handed to this id belongs to somebody else.
constexpr uid_t kNobody = 65534;
const std::string kVictim = "kept by the user";

// The helpers are public: the tables' set-ups call them.
class PrivateFolder : public ::testing::Test {
public:
    // Only a path: nothing stands there until makeFolder, a case's set-up or the code under test
    // makes it, so a test can start with the folder missing.
    fs::path folder() const { return home_.path() / "Sorafumi"; }

    void makeFolder(mode_t mode) const
    {
        // The mode is set by a separate chmod because the process's umask takes bits away when a
        // folder is made: with umask 022, a folder asked for as 0777 would come out as 0755. An
        // existing folder is kept and only gets the new mode.
        fs::create_directory(folder());
        ASSERT_EQ(::chmod(folder().c_str(), mode), 0);
    }
    void write(const fs::path& file, const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Uses lstat, so for a symbolic link this is the link's own mode and not its target's. A path
    // that cannot be looked at gives 0.
    static mode_t modeOf(const fs::path& file)
    {
        struct stat st {};
        return ::lstat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static bool isRoot() { return ::geteuid() == 0; }
    void linkToAFolderOfOurs() const
    {
        // The target is itself the user's with mode 0700, so that the link is the only ground on
        // which the folder can be refused.
        fs::create_directory(home_.path() / "elsewhere");
        ::chmod((home_.path() / "elsewhere").c_str(), 0700);
        fs::create_directory_symlink(home_.path() / "elsewhere", folder());
    }

protected:
    TestFolder home_{"private-folder"};
};

// What stands where the folder is to be, and what a look at it finds.
struct FolderCase {
    const char* name;
    std::function<void(PrivateFolder&)> setUp;
    FolderState found;  // before anything is made
    FolderState made;   // after makePrivateFolder
    bool needsRoot = false;
};

class PrivateFolderChecks : public PrivateFolder {
protected:
    // Each case starts from nothing, plants its entry, looks at it with checkPrivateFolder and
    // then calls makePrivateFolder on the same entry. The look comes first and has to leave things
    // as they are: if it made the folder, the missing case would no longer show what
    // makePrivateFolder does.
    void expectCases(const std::vector<FolderCase>& cases)
    {
        for (const FolderCase& c : cases) {
            fs::remove_all(folder());
            // Removing a symbolic link leaves its target standing, so the target folder has to be
            // cleared by itself.
            fs::remove_all(home_.path() / "elsewhere");
            c.setUp(*this);
            const mode_t modeBefore = modeOf(folder());
            EXPECT_EQ(platform::checkPrivateFolder(folder()).state, c.found) << c.name;
            const platform::FolderCheck made = platform::makePrivateFolder(folder());
            EXPECT_EQ(made.state, c.made) << c.name;
            EXPECT_EQ(made.usable(), c.made == FolderState::usable) << c.name;
            // The problem text is empty exactly when the folder is usable, so a caller can show it
            // for every other state.
            EXPECT_EQ(platform::folderProblem(folder(), made).empty(), made.usable()) << c.name;
            // A missing folder has no earlier mode to keep: modeBefore is 0 there, while
            // makePrivateFolder has since made the folder. In the other cases a folder with too
            // many rights is reported and not quietly tightened, so 0777 stays 0777.
            if (c.found != FolderState::missing) {
                EXPECT_EQ(modeOf(folder()), modeBefore) << c.name << ": what was there keeps its rights";
            }
        }
    }
};

TEST_F(PrivateFolderChecks, OnlyAFolderOfTheUsersAloneIsUsable)
{
    // 0750 gives rights to the group alone and 0705 to the others alone, so a check that looked at
    // only one of the two sets of bits would fail one of these cases.
    expectCases({
        {"missing: made with mode 0700", [](PrivateFolder&) {}, FolderState::missing, FolderState::usable},
        {"the user's, 0700", [](PrivateFolder& t) { t.makeFolder(0700); }, FolderState::usable, FolderState::usable},
        {"the user's, 0777", [](PrivateFolder& t) { t.makeFolder(0777); }, FolderState::openToOthers,
         FolderState::openToOthers},
        {"the user's, 0750", [](PrivateFolder& t) { t.makeFolder(0750); }, FolderState::openToOthers,
         FolderState::openToOthers},
        {"the user's, 0705", [](PrivateFolder& t) { t.makeFolder(0705); }, FolderState::openToOthers,
         FolderState::openToOthers},
        {"a link to a folder of the user's",
         [](PrivateFolder& t) { t.linkToAFolderOfOurs(); },
         FolderState::symbolicLink, FolderState::symbolicLink},
        {"a file in its place", [](PrivateFolder& t) { t.write(t.folder(), "x"); }, FolderState::notAFolder,
         FolderState::notAFolder},
    });
    // Relies on the file case being the last in the table, since expectCases clears the folder's
    // path before each case. A case added after it would take the file away.
    EXPECT_EQ(read(folder()), "x") << "the file in its place is still there";
}

TEST_F(PrivateFolderChecks, AFolderOfAnotherUserIsNotUsable)
{
    if (!isRoot())
        GTEST_SKIP() << "giving a folder to another user needs root";
    // In the second case both the owner and the mode are wrong, and the owner is what gets
    // reported. A failed ASSERT in a set-up leaves only that lambda, and expectCases goes on with
    // the case.
    expectCases({
        {"another user's, 0700",
         [](PrivateFolder& t) {
             t.makeFolder(0700);
             ASSERT_EQ(::chown(t.folder().c_str(), kNobody, kNobody), 0);
         },
         FolderState::otherOwner, FolderState::otherOwner},
        {"another user's, 0777",
         [](PrivateFolder& t) {
             t.makeFolder(0777);
             ASSERT_EQ(::chown(t.folder().c_str(), kNobody, kNobody), 0);
         },
         FolderState::otherOwner, FolderState::otherOwner},
    });
}

TEST_F(PrivateFolderChecks, AFolderThatCannotBeMadeIsMissingWithTheReason)
{
    // A plain file as the parent makes creation fail with ENOTDIR for root too, whereas a parent
    // without write permission would not stop root.
    write(home_.path() / "file", "x");
    const fs::path below = home_.path() / "file" / "Sorafumi";
    const platform::FolderCheck check = platform::makePrivateFolder(below);
    EXPECT_EQ(check.state, FolderState::missing);
    EXPECT_EQ(check.error, ENOTDIR);
    // A folder that could not be made is not counted as unsafe: nothing stands there that others
    // could reach.
    EXPECT_FALSE(check.unsafe());
    EXPECT_NE(platform::folderProblem(below, check).find(std::strerror(ENOTDIR)), std::string::npos);
}

TEST_F(PrivateFolderChecks, TheProblemNamesTheFolderAndWhatIsWrong)
{
    makeFolder(0777);
    EXPECT_EQ(platform::folderProblem(folder(), platform::checkPrivateFolder(folder())),
              "the folder " + folder().string() +
                  " is open to other users (mode 0777), so it is not used; chmod 700 makes it usable");
}

// What stands under the name of a file to be made, and what becomes of it.
struct EntryCase {
    const char* name;
    std::function<void(PrivateFolder&, const fs::path& file, const fs::path& victim)> plant;
    bool made;  // false: refused, and the entry stays as it was
};

// SetUp gives every test a usable folder, so a refusal in the tables comes from the entry planted
// under file_ and not from the folder. The tables plant an entry, call createPrivateFile on it and
// then look at the entry and at the victim.
class PrivateFiles : public PrivateFolder {
protected:
    void SetUp() override
    {
        makeFolder(0700);
        // Outside the private folder but under the same parent, hence on the same file system,
        // which a hard link between the two needs.
        victim_ = home_.path() / "victim.txt";
        file_ = folder() / "$$$1.$$$";
    }
    void expectCases(const std::vector<EntryCase>& cases)
    {
        for (const EntryCase& c : cases) {
            fs::remove_all(file_);
            write(victim_, kVictim);
            c.plant(*this, file_, victim_);
            const bool wasLink = fs::is_symlink(file_);
            const platform::PrivateFile made = platform::createPrivateFile(file_, O_RDWR);
            EXPECT_EQ(made.fd >= 0, c.made) << c.name << ": " << made.refusal;
            // Checked before anything is written through the new descriptor, so it shows that
            // making the file did not empty or change the victim, whether the name was a hard link
            // or a symbolic one.
            EXPECT_EQ(read(victim_), kVictim) << c.name;
            if (c.made) {
                EXPECT_EQ(::write(made.fd, "new", 3), 3);
                ::close(made.fd);
                EXPECT_FALSE(fs::is_symlink(file_)) << c.name;
                // The whole content is compared, so leftovers would show: the stale file of 5000
                // bytes, reused without being emptied, would read as "new" followed by 4997 old
                // bytes.
                EXPECT_EQ(read(file_), "new") << c.name;
                EXPECT_EQ(modeOf(file_), 0600u) << c.name;
            } else {
                // Links, folders and other users' files are all refused with the same error, and
                // the refusal text names the file.
                EXPECT_EQ(made.error, EEXIST) << c.name;
                EXPECT_NE(made.refusal.find(file_.string()), std::string::npos) << made.refusal;
                EXPECT_EQ(fs::is_symlink(file_), wasLink) << c.name << ": the entry is left alone";
            }
        }
    }

    fs::path victim_;
    fs::path file_;
};

TEST_F(PrivateFiles, AreMadeAfreshAndNeverThroughAPlantedEntry)
{
    // Plain files of the user's give way to a new file; links and folders are refused. Replacing
    // the hard link only takes away one of the victim's two names, so its content stays.
    expectCases({
        {"nothing there", [](PrivateFolder&, const fs::path&, const fs::path&) {}, true},
        {"a stale file of the user's",
         [](PrivateFolder& t, const fs::path& file, const fs::path&) { t.write(file, std::string(5000, 'z')); }, true},
        {"a second name of the victim (a hard link)",
         [](PrivateFolder&, const fs::path& file, const fs::path& victim) { fs::create_hard_link(victim, file); },
         true},
        {"a link to the victim",
         [](PrivateFolder&, const fs::path& file, const fs::path& victim) { fs::create_symlink(victim, file); },
         false},
        {"a link to nowhere",
         [](PrivateFolder&, const fs::path& file, const fs::path& victim) {
             // The target does not exist: an open that creates files and follows links would make
             // it there, outside the folder.
             fs::create_symlink(victim.string() + ".new", file);
         },
         false},
        {"a folder", [](PrivateFolder&, const fs::path& file, const fs::path&) { fs::create_directory(file); }, false},
    });
    EXPECT_FALSE(fs::exists(home_.path() / "victim.txt.new")) << "a dangling link made nothing at its end";
}

TEST_F(PrivateFiles, AFileOfAnotherUserIsLeftAlone)
{
    if (!isRoot())
        GTEST_SKIP() << "giving a file to another user needs root";
    expectCases({
        {"another user's file",
         [](PrivateFolder& t, const fs::path& file, const fs::path&) {
             // Root could overwrite or remove this file, so the refusal asked for here does not
             // come from the file's permissions.
             t.write(file, kVictim);
             ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
         },
         false},
    });
    EXPECT_EQ(read(file_), kVictim);
}

TEST_F(PrivateFiles, ARemovedNameLeavesTheFileToItsDescriptor)
{
    // The name is already gone when the call returns, and the file lives on until its descriptor
    // is closed. pwrite and pread take their offset as an argument, so the bytes can be read back
    // without seeking.
    const platform::PrivateFile made = platform::createPrivateFile(file_, O_RDWR, PrivateName::removed);
    ASSERT_GE(made.fd, 0);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(::pwrite(made.fd, "abc", 3, 0), 3);
    char back[3] = {};
    EXPECT_EQ(::pread(made.fd, back, 3, 0), 3);
    EXPECT_EQ(std::string(back, 3), "abc");
    ::close(made.fd);
}

TEST_F(PrivateFiles, NothingIsMadeInAFolderThatIsNotTheUsersAlone)
{
    // The cases build on each other: the second renames the folder that the first left at 0777 and
    // puts a link in its place. The link is what gets reported, though its target is open to
    // others as well.
    const struct {
        const char* name;
        std::function<void()> spoil;
        FolderState state;
    } cases[] = {
        {"open to others", [&] { ::chmod(folder().c_str(), 0777); }, FolderState::openToOthers},
        {"a link to a folder",
         [&] {
             fs::rename(folder(), home_.path() / "elsewhere");
             fs::create_directory_symlink(home_.path() / "elsewhere", folder());
         },
         FolderState::symbolicLink},
    };
    for (const auto& c : cases) {
        c.spoil();
        // The folder itself, with the link resolved, so that the last check looks for stray files
        // where they would really land.
        const fs::path real = fs::canonical(folder());
        const platform::PrivateFile named = platform::createPrivateFile(file_, O_RDWR);
        const platform::PrivateFile unnamed = platform::createUnnamedPrivateFile(folder());
        EXPECT_LT(named.fd, 0) << c.name;
        EXPECT_LT(unnamed.fd, 0) << c.name;
        const std::string problem = platform::folderProblem(folder(), platform::checkPrivateFolder(folder()));
        // Both ways of making a file refuse with the very text of folderProblem, so the user reads
        // the same reason whichever was called.
        EXPECT_EQ(named.refusal, problem) << c.name;
        EXPECT_EQ(unnamed.refusal, problem) << c.name;
        EXPECT_EQ(platform::checkPrivateFolder(folder()).state, c.state) << c.name;
        EXPECT_TRUE(fs::is_empty(real)) << c.name;
    }
}

TEST_F(PrivateFiles, AnUnnamedFileTakesNoNameInTheFolder)
{
    const platform::PrivateFile made = platform::createUnnamedPrivateFile(folder());
    ASSERT_GE(made.fd, 0) << std::strerror(made.error);
    EXPECT_EQ(::write(made.fd, "abc", 3), 3);
    // Looked at while the descriptor is still open, when a temporary name would still be there to
    // see.
    EXPECT_TRUE(fs::is_empty(folder()));
    struct stat st {};
    ASSERT_EQ(::fstat(made.fd, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ::close(made.fd);
}

}  // namespace
