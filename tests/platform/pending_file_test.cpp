// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Files that appear in their folder only once they are whole: placed only
// where asked, never over a name taken unless asked, gone when abandoned;
// both with no name until then and under a hidden name. The temporary
// names say whose they are, and those of ended processes are removed.

#include "platform/pending_file.h"
#include "support/ended_process.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::PendingFile;

// Gives each test a folder of its own, with helpers that list it, read from it and write to it
// directly, without going through PendingFile.
class PendingFiles : public ::testing::Test {
protected:
    // The names in the folder, hidden ones too.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.insert(entry.path().filename().string());
        return found;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a missing file and an empty
        // one look the same here.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so the file is flushed and closed before the function
        // returns.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    TestFolder testFolder_{"sorafumi-pending"};
    // Refers to the path of testFolder_ and so must be declared after it, as members are
    // initialised in that order.
    const fs::path& folder_ = testFolder_.path();
};

TEST_F(PendingFiles, AreOnlyPlacedWhereAskedAndLeaveNothingWhenAbandoned)
{
    for (const auto naming : {PendingFile::Naming::UnnamedWherePossible, PendingFile::Naming::HiddenNameFromTheStart}) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write("taken.txt", "kept");
        PendingFile file;
        ASSERT_TRUE(file.open(folder_.string(), 0644, naming));
        ASSERT_EQ(::write(file.descriptor(), "new", 3), 3);
        EXPECT_FALSE(file.placeAs("taken.txt", false));
        EXPECT_EQ(errno, EEXIST);
        ASSERT_TRUE(file.placeAs("a.txt", false)) << std::strerror(errno);
        EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "taken.txt"}));
        EXPECT_EQ(read("a.txt"), "new");
        EXPECT_EQ(read("taken.txt"), "kept");

        PendingFile replacing;
        ASSERT_TRUE(replacing.open(folder_.string(), 0644, naming));
        ASSERT_EQ(::write(replacing.descriptor(), "newer", 5), 5);
        ASSERT_TRUE(replacing.placeAs("taken.txt", true));
        EXPECT_EQ(read("taken.txt"), "newer") << "replaced where asked";

        PendingFile dropped;
        ASSERT_TRUE(dropped.open(folder_.string(), 0644, naming));
        EXPECT_FALSE(dropped.placeAs("missing/b.txt", false));
        dropped.abandon();
        EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "taken.txt"})) << "an abandoned file goes";

        EXPECT_FALSE(PendingFile().open((folder_ / "missing").string(), 0644, naming));
        EXPECT_EQ(errno, ENOENT);
    }
}

// Replacing needs a second name only for the moment of the rename; a name
// not taken is linked at once. The temporary name does not grow with the
// file's own, so a name as long as the system allows is replaced too.
TEST_F(PendingFiles, ReplaceUnderAnyNameAndLeaveOnlyThatName)
{
    const std::string longest(255 - 4, 'n');
    for (const auto naming : {PendingFile::Naming::UnnamedWherePossible, PendingFile::Naming::HiddenNameFromTheStart}) {
        for (const std::string& name : {std::string("a.txt"), longest + ".txt"}) {
            fs::remove_all(folder_);
            fs::create_directories(folder_);
            for (const bool taken : {false, true}) {
                PendingFile file;
                ASSERT_TRUE(file.open(folder_.string(), 0644, naming));
                ASSERT_EQ(::write(file.descriptor(), "new", 3), 3);
                ASSERT_TRUE(file.placeAs(name, true)) << std::strerror(errno) << (taken ? ", over a file" : "");
                EXPECT_EQ(names(), std::set<std::string>{name});
                EXPECT_EQ(read(name), "new");
            }
        }
    }
}

// Names are made and placed relative to the folder opened: the folder
// renamed meanwhile, the file still goes into it.
TEST_F(PendingFiles, StayInTheFolderTheyWereOpenedIn)
{
    fs::create_directories(folder_ / "first");
    PendingFile file;
    ASSERT_TRUE(file.open((folder_ / "first").string(), 0644));
    fs::rename(folder_ / "first", folder_ / "moved");
    fs::create_directories(folder_ / "first");
    ASSERT_TRUE(file.placeAs("a.txt", false));
    EXPECT_TRUE(fs::exists(folder_ / "moved" / "a.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "first" / "a.txt"));
}

TEST_F(PendingFiles, TemporaryNamesOfEndedProcessesAreRemovedAndNoOthers)
{
    const pid_t endedPid = endedProcess();
    const std::string ended = platform::temporaryFileName(endedPid);
    const std::string endedFolder = platform::temporaryFileName(endedPid, "1111111111111111");
    const std::string living = platform::temporaryFileName(::getpid(), "fedcba9876543210");
    const std::string elsewhere = ".sorafumi-other-host.example-1-0123456789abcdef";
    const struct {
        std::string name;
        bool temporary;
        bool removed;
    } cases[] = {
        {ended, true, true},
        {living, true, false},
        {elsewhere, true, false},
        {ended.substr(0, ended.size() - 1), false, false},
        {ended + "0", false, false},
        {ended.substr(1), false, false},
        {".sorafumi--1-0123456789abcdef", false, false},
        {".sorafumi-host-x1-0123456789abcdef", false, false},
        {".sorafumi-notes", false, false},
        {"a.txt", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::isTemporaryFileName(c.name), c.temporary) << c.name;
        write(c.name, "x");
    }
    fs::create_directory(folder_ / endedFolder);  // a folder of that form is left
    const int folder = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    platform::removeLeftTemporaryFiles(folder);
    ::close(folder);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder_ / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(folder_ / endedFolder));
}

}  // namespace
