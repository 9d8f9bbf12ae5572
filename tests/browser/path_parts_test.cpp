// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "path_parts.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

using namespace browser;

namespace {

// Checks the three functions that take paths apart as text, without touching the disk.
// splitFolderAndName cuts a path after its last slash, absoluteFolderPath resolves a folder
// against a base and cleans it, and foldersFromRoot lists the folders on the way down to one. The
// split runs over a table of SplitCase values, with the expected parts written out in UTF-8.
struct SplitCase {
    const char* path;
    const char* folder;
    const char* name;
};

class SplitFolderAndNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFolderAndNameTest, FolderRunsToTheLastSlash)
{
    const SplitCase& c = GetParam();
    const FolderAndName parts = splitFolderAndName(QString::fromUtf8(c.path));
    // The folder keeps its final slash, so folder and name put together give the path again:
    // "/a.eml" splits into "/" and "a.eml". A path ending in a slash has an empty name, one
    // without a slash an empty folder.
    EXPECT_EQ(parts.folder, QString::fromUtf8(c.folder));
    EXPECT_EQ(parts.name, QString::fromUtf8(c.name));
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitFolderAndNameTest,
                         ::testing::Values(SplitCase{"/home/u/mail/a.eml", "/home/u/mail/", "a.eml"},
                                           SplitCase{"a.eml", "", "a.eml"},
                                           SplitCase{"/a.eml", "/", "a.eml"},
                                           SplitCase{"/home/u/mail/", "/home/u/mail/", ""},
                                           SplitCase{"sub/メール.eml", "sub/", "メール.eml"},
                                           SplitCase{"", "", ""}),
                         [](const auto& generated) { return test_names::nameOf(generated.param.path); });

TEST(AbsoluteFolderPathTest, ResolvesAgainstTheBaseAndCleans)
{
    const QString base = QStringLiteral("/home/u");
    EXPECT_EQ(absoluteFolderPath(base, QStringLiteral("mail")), QStringLiteral("/home/u/mail"));
    // Going up from /home/u gives /home, and the slash at the end is dropped. An absolute path, as
    // in the next check, leaves the base aside.
    EXPECT_EQ(absoluteFolderPath(base, QStringLiteral("../v/")), QStringLiteral("/home/v"));
    EXPECT_EQ(absoluteFolderPath(base, QStringLiteral("/tmp//x/./")), QStringLiteral("/tmp/x"));
    // The root is the one path here that keeps its final slash, as without it nothing would be
    // left.
    EXPECT_EQ(absoluteFolderPath(base, QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(absoluteFolderPath(QStringLiteral("/"), QStringLiteral("etc")), QStringLiteral("/etc"));
}

TEST(FoldersFromRootTest, OneLevelPerFolderFromTheRootDown)
{
    const QList<FolderLevel> levels = foldersFromRoot(QStringLiteral("/home/u/mail"));
    ASSERT_EQ(levels.size(), 4);
    EXPECT_EQ(levels[0].path, QStringLiteral("/"));
    EXPECT_EQ(levels[0].label, QStringLiteral("/"));
    EXPECT_EQ(levels[1].path, QStringLiteral("/home"));
    EXPECT_EQ(levels[2].label, QStringLiteral("u"));
    EXPECT_EQ(levels[3].path, QStringLiteral("/home/u/mail"));
    EXPECT_EQ(levels[3].label, QStringLiteral("mail"));

    // The root is one level, although splitting its text at the slash would give two empty parts.
    EXPECT_EQ(foldersFromRoot(QStringLiteral("/")).size(), 1);
}

}  // namespace
