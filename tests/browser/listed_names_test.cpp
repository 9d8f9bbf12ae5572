// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Names that read alike in one folder (日本語.eml in UTF-8 and in Shift JIS):
// the lists show both and keep each one's bytes, which open its own file.

#include "browser_fixture.h"
#include "dropped_paths.h"
#include "folder_scan.h"
#include "listed_name.h"
#include "tdroppedfileslist.h"
#include "tfilelistbox.h"

#include <QMimeData>

namespace {

using browser_test::BrowserTest;

// Checks that two files whose names show the same text but differ in bytes stay apart all the way
// through the browser. The two names here are that text in UTF-8 and in Shift JIS. They go through
// the sort order, the folder scan, the rows of TFileListBox and TDroppedFilesList, and the reading
// of dropped paths. As the text cannot tell them apart, the tests compare the bytes of
// browser::ListedName, and the byte order, 0x93 before 0xE6, fixes which comes first.
const QByteArray kUtf8Name = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.eml";
const QByteArray kShiftJisName = "\x93\xFA\x96\x7B\x8C\xEA.eml";

TEST(ListedNameOrderTest, WithoutRegardToCaseThenUpperCaseFirstThenByBytes)
{
    // In each pair the first must list before the second. By plain bytes "B.eml" (0x42) would come
    // before "a.eml" (0x61), so the first pair shows that case is ignored; the second shows that
    // case decides between names otherwise equal.
    const struct {
        browser::ListedName first, second;
    } cases[] = {
        {{"a.eml", "a.eml"}, {"B.eml", "B.eml"}},
        {{"B.eml", "B.eml"}, {"b.eml", "b.eml"}},
        {{"B.eml", "B.eml"}, {"c.eml", "c.eml"}},
        {{"日本語.eml", kShiftJisName}, {"日本語.eml", kUtf8Name}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(browser::listsBefore(c.first, c.second)) << c.first.shown.toStdString() << " " << c.second.shown.toStdString();
        EXPECT_FALSE(browser::listsBefore(c.second, c.first)) << c.first.shown.toStdString();
        // A name must not list before itself: sorting needs a strict order.
        EXPECT_FALSE(browser::listsBefore(c.first, c.first)) << c.first.shown.toStdString();
    }
}

class LookalikeNamesTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        makeFile(kUtf8Name, "utf-8");
        makeFile(kShiftJisName, "shift jis");
    }
};

TEST_F(LookalikeNamesTest, TheFolderScanKeepsEachNamesBytes)
{
    const QList<browser::ListedName> files = browser::listMatchingFiles(root(), QStringLiteral("*.eml"));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].shown, QStringLiteral("日本語.eml"));
    EXPECT_EQ(files[1].shown, QStringLiteral("日本語.eml"));
    EXPECT_EQ(files[0].bytes, kShiftJisName);
    EXPECT_EQ(files[1].bytes, kUtf8Name);
}

TEST_F(LookalikeNamesTest, EachRowOfTheFileListKeepsItsOwnBytes)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), list.item(1)->text());
    for (int row : {0, 1}) {
        // Selecting by row is the one way to tell the two apart here, as a search by text would
        // find either.
        list.setCurrentRow(row);
        EXPECT_EQ(list.chosenName(), list.nameAt(row));
        EXPECT_EQ(list.chosenName().bytes, row == 0 ? kShiftJisName : kUtf8Name);
    }
    // Row 1 still has the focus from the last turn of the loop, so this takes the selection away
    // and leaves the focus.
    list.item(1)->setSelected(false);
    EXPECT_TRUE(list.chosenName().isEmpty()) << "the focused item is not selected";
}

TEST_F(LookalikeNamesTest, DroppedPathsAndTheDroppedListKeepTheBytes)
{
    QMimeData drop;
    // The escapes of the second address are not valid UTF-8, so its path has to be taken as bytes
    // from the raw data.
    drop.setData(QStringLiteral("text/uri-list"), "file:///tmp/%E6%97%A5%E6%9C%AC%E8%AA%9E.eml\r\n"
                                                  "file:///tmp/%93%FA%96%7B%8C%EA.eml\r\n");
    const QByteArrayList paths = browser::droppedPathBytes(drop);
    EXPECT_EQ(paths, (QByteArrayList{"/tmp/" + kUtf8Name, "/tmp/" + kShiftJisName}));

    TDroppedFilesList list;
    // Added in the reverse of their listing order: the list sorts them, so a.eml, added last, is
    // row 0 and the Shift JIS name comes before the UTF-8 one.
    list.addName(browser::ListedName{QStringLiteral("日本語.eml"), kUtf8Name});
    list.addName(browser::ListedName{QStringLiteral("日本語.eml"), kShiftJisName});
    list.addName(QStringLiteral("a.eml"));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.nameAt(0), (browser::ListedName{"a.eml", "a.eml"}));
    EXPECT_EQ(list.nameAt(1).bytes, kShiftJisName);
    EXPECT_EQ(list.nameAt(2).bytes, kUtf8Name);
    list.setCurrentRow(2);
    EXPECT_EQ(list.focusedListedName().bytes, kUtf8Name);
}

}  // namespace
