// Files that appear in their folder only once they are whole: placed only
// where asked, never over a name taken unless asked, gone when abandoned;
// both with no name until then and under a hidden name.

#include "platform/pending_file.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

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
        // Empties the folder for the second way of naming, as the exact lists of names below would
        // otherwise include files from the first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write("taken.txt", "kept");
        PendingFile file;
        ASSERT_TRUE(file.open(folder_.string(), "a.txt", 0644, naming));
        ASSERT_EQ(::write(file.descriptor(), "new", 3), 3);
        // A refused placement does not use up the file: the same object is placed under a free
        // name two steps later.
        EXPECT_FALSE(file.placeAt((folder_ / "taken.txt").string(), false));
        EXPECT_EQ(errno, EEXIST);
        ASSERT_TRUE(file.placeAt((folder_ / "a.txt").string(), false)) << std::strerror(errno);
        // The whole list is compared, so a hidden name left behind after placing would show.
        EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "taken.txt"}));
        EXPECT_EQ(read("a.txt"), "new");
        EXPECT_EQ(read("taken.txt"), "kept");

        PendingFile replacing;
        ASSERT_TRUE(replacing.open(folder_.string(), "taken.txt", 0644, naming));
        ASSERT_EQ(::write(replacing.descriptor(), "newer", 5), 5);
        ASSERT_TRUE(replacing.placeAt((folder_ / "taken.txt").string(), true));
        EXPECT_EQ(read("taken.txt"), "newer") << "replaced where asked";

        PendingFile dropped;
        ASSERT_TRUE(dropped.open(folder_.string(), "b.txt", 0644, naming));
        // Fails because the target's folder does not exist. The file is then still pending, and
        // abandon() has to clear it away.
        EXPECT_FALSE(dropped.placeAt((folder_ / "missing" / "b.txt").string(), false));
        dropped.abandon();
        EXPECT_EQ(names(), (std::set<std::string>{"a.txt", "taken.txt"})) << "an abandoned file goes";

        EXPECT_FALSE(PendingFile().open((folder_ / "missing").string(), "c.txt", 0644, naming));
        EXPECT_EQ(errno, ENOENT);
    }
}

}  // namespace
