// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "dropped_paths.h"
#include "path_parts.h"
#include "tdroppedfileslist.h"

#include "platform/file_name_codec.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Checks that the URLs of a drop become local paths, in order and with their bytes kept, and that
// TDroppedFilesList sorts the names it is given. The path tests fill a QMimeData by hand, so no
// real drag is needed.
TEST(DroppedPathsTest, WholePathsInTheOrderOfTheDrop)
{
    const QString longFolder = QStringLiteral("/tmp/") + QString(120, QChar(u'あ'));  // 360 bytes of UTF-8
    const QString longPath = longFolder + QStringLiteral("/とても長い名前のメール.eml");
    // The folder alone has 5 + 360 = 365 bytes, so a path cut at 255 would lose its file name.
    ASSERT_GT(platform::encodeFileName(longPath).size(), 255);
    QMimeData drop;
    // Four URLs give three paths, because the https one names no local file. The "%" belongs to
    // the name and must come back as it is.
    drop.setUrls({QUrl::fromLocalFile(QStringLiteral("/b/z.eml")), QUrl::fromLocalFile(longPath),
                  QUrl(QStringLiteral("https://example.org/a.eml")), QUrl::fromLocalFile(QStringLiteral("/a/with blank %.txt"))});

    const QStringList paths = browser::droppedPaths(drop);
    EXPECT_EQ(paths, (QStringList{"/b/z.eml", longPath, "/a/with blank %.txt"}));
    EXPECT_EQ(browser::splitFolderAndName(paths[1]).name, QStringLiteral("とても長い名前のメール.eml"));
    EXPECT_EQ(browser::splitFolderAndName(paths[1]).folder, longFolder + QLatin1Char('/'));
}

TEST(DroppedPathsTest, KeepsTheBytesOfANameInAnotherCode)
{
    QMimeData drop;
    // Set as raw text because the bytes 82 A0 are not valid UTF-8. The second line shows that the
    // host "localhost" counts as local.
    drop.setData(QStringLiteral("text/uri-list"), "file:///tmp/%82%A0.eml\r\nfile://localhost/tmp/b.eml\r\n");
    const QStringList paths = browser::droppedPaths(drop);
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(platform::encodeFileName(paths[0]), QByteArray("/tmp/\x82\xA0.eml"));
    EXPECT_EQ(paths[1], QStringLiteral("/tmp/b.eml"));
}

TEST(DroppedFilesListTest, KeepsNamesSortedWithoutRegardToCase)
{
    TDroppedFilesList list;
    for (const char* name : {"b.eml", "C.eml", "a.EML", "B.eml"})
        list.addName(QString::fromUtf8(name));
    // "B.eml" was added last yet stands before "b.eml": names that differ only in case still have
    // a fixed order.
    EXPECT_EQ(list.names(), (QStringList{"a.EML", "B.eml", "b.eml", "C.eml"}));
    EXPECT_EQ(list.focusedName(), QString());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);

    QSignalSpy selection(&list, &TDroppedFilesList::selectionClicked);
    list.setCurrentRow(3);
    EXPECT_EQ(list.focusedName(), QStringLiteral("C.eml"));
    EXPECT_EQ(selection.count(), 1);

    list.clear();
    list.addName(QStringLiteral("only.eml"));
    EXPECT_EQ(list.names(), QStringList{"only.eml"});
}

}  // namespace
