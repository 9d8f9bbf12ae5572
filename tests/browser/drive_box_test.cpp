// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "browser_fixture.h"
#include "tdirectorylistbox.h"
#include "tdrivecombobox.h"
#include "volume_roots.h"

#include <QDir>
#include <algorithm>
#include <QSet>
#include <QSignalSpy>

namespace {

using browser_test::BrowserTest;

// Checks how volume roots are ordered and matched to folders, and how TDriveComboBox selects a
// drive and remembers a folder for it. The ordering and matching tests use fixed lists, so they do
// not depend on what is mounted. The box tests meet the machine's real volumes and expect only
// what holds on any of them. The folder tests ask driveOfFolder() for the drive of the temporary
// tree, which may lie on a volume of its own.
TEST(VolumeRootsTest, RootFirstThenTheOthersInOrderWithoutRepeats)
{
    EXPECT_EQ(browser::orderVolumeRoots({"/media/usb", "/boot", "/", "/media/usb", "/home"}),
              (QStringList{"/", "/boot", "/home", "/media/usb"}));
    EXPECT_EQ(browser::orderVolumeRoots({"/"}), QStringList{"/"});
}

struct RootOfCase {
    const char* folder;
    const char* root;
};

class VolumeRootOfTest : public ::testing::TestWithParam<RootOfCase> {};

TEST_P(VolumeRootOfTest, TheLongestRootAboveTheFolder)
{
    // "/media/usb/inner/x" lies below "/", "/media/usb" and "/media/usb/inner", and the longest
    // wins. A root has to end at a slash or at the folder's end, so "/media/usb2" falls back to
    // "/". A relative folder has no root and gives an empty string.
    const QStringList roots{"/", "/home", "/media/usb", "/media/usb/inner"};
    EXPECT_EQ(browser::volumeRootOf(QString::fromUtf8(GetParam().folder), roots), QString::fromUtf8(GetParam().root));
}

INSTANTIATE_TEST_SUITE_P(Folders, VolumeRootOfTest,
                         ::testing::Values(RootOfCase{"/home/u/mail", "/home"}, RootOfCase{"/home", "/home"},
                                           RootOfCase{"/homework", "/"},  // a name that merely begins alike
                                           RootOfCase{"/media/usb/inner/x", "/media/usb/inner"},
                                           RootOfCase{"/media/usb2", "/"}, RootOfCase{"/", "/"},
                                           RootOfCase{"relative", ""}),
                         [](const auto& generated) {
                             // Test names may hold only letters, digits and underscores:
                             // "/home/u/mail" becomes "_home_u_mail", and "/" alone, which would
                             // be a bare "_", becomes "Root".
                             std::string name = generated.param.folder;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name == "_" ? std::string("Root") : name;
                         });

TEST(DriveBoxTest, ListsTheMountedVolumesWithTheRootFirst)
{
    TDriveComboBox box;
    const QStringList drives = box.drives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), QStringLiteral("/"));
    // A set drops repeats, so equal sizes mean that no drive is listed twice.
    EXPECT_EQ(drives.size(), QSet<QString>(drives.begin(), drives.end()).size());
    EXPECT_EQ(box.drive(), box.driveOfFolder(QDir::currentPath()));
    EXPECT_EQ(box.driveOfFolder(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(DriveBoxTest, SettingTheDriveSelectsItWithoutSignallingAChoice)
{
    TDriveComboBox box;
    QSignalSpy chosen(&box, &TDriveComboBox::driveChosen);
    EXPECT_TRUE(box.setDrive(QStringLiteral("/")));
    EXPECT_EQ(box.drive(), QStringLiteral("/"));
    // An unknown drive is refused and the earlier selection stays.
    EXPECT_FALSE(box.setDrive(QStringLiteral("/no/such/volume")));
    EXPECT_EQ(box.drive(), QStringLiteral("/"));
    EXPECT_EQ(chosen.count(), 0);

    // Entry 0 is "/", as the root is listed first.
    emit box.activated(0);  // what the box emits when the user picks an entry
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("/"));
}

class DriveFolderTest : public BrowserTest {};

TEST_F(DriveFolderTest, EachVolumeRemembersItsLastFolderWhileItExists)
{
    TDriveComboBox box;
    EXPECT_EQ(box.folderOfDrive(QStringLiteral("/")), QStringLiteral("/"));  // the root the first time
    EXPECT_EQ(box.folderOfDrive(QStringLiteral("/media/other")), QStringLiteral("/media/other"));

    makeFolder("kept");
    // Takes just the folder; the box works out which drive to keep it under.
    box.rememberFolder(path("kept"));
    const QString drive = box.driveOfFolder(path("kept"));
    EXPECT_EQ(box.folderOfDrive(drive), path("kept"));

    box.setFolderOfDrive(QStringLiteral("/media/other"), QStringLiteral("/media/other/x"));
    EXPECT_EQ(box.folderOfDrive(drive), path("kept"));  // volumes do not share a folder

    ASSERT_EQ(::rmdir(bytesOf("kept").constData()), 0);
    // Whether the folder exists is checked when it is asked for, not only when it is stored.
    EXPECT_EQ(box.folderOfDrive(drive), drive);  // removed since: back to the root
}

TEST_F(DriveFolderTest, FollowingADirectoryListRemembersWhereItWent)
{
    makeFolder("first");
    makeFolder("second");
    TDirectoryListBox list;
    ASSERT_TRUE(list.setDirectory(path("first")));
    TDriveComboBox box;
    // The list moved before the box followed it, so the box has to take over the present folder at
    // once; later moves reach it as they happen.
    box.followDirectoryList(&list);
    const QString drive = box.driveOfFolder(root());
    EXPECT_EQ(box.folderOfDrive(drive), path("first"));

    ASSERT_TRUE(list.setDirectory(path("second")));
    EXPECT_EQ(box.folderOfDrive(drive), path("second"));
}

}  // namespace
