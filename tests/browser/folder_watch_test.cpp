// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The file list follows its folder: files created, removed or renamed
// there by anyone come and go in the list, which keeps the selection and
// the focus of the names that stay and says nothing of it.

#include "browser_fixture.h"
#include "folder_watch.h"
#include "listing_changes.h"
#include "tfilelistbox.h"

#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

using browser_test::BrowserTest;

// Generous: the list follows within a second, and a loaded machine may
// take longer; how fast it follows is measured in bench/.
constexpr int kWaitMs = 5000;

// Checks three layers that keep a file list in step with its folder. browser::listingChanges
// compares two listings; browser::FolderWatch lists its folder anew after a change and signals the
// new listing together with the changes; TFileListBox applies them to its rows while selection and
// focus stay with their names. The tests change a real folder and then run the event loop until
// the result shows, since nothing arrives without it. The helpers named and listing build expected
// listings of names whose shown text and bytes are the same UTF-8.
browser::ListedName named(const char* name) { return {QString::fromUtf8(name), QByteArray(name)}; }

// The names are taken in the order given, without sorting, so a test must write them in the order
// of the listing it expects.
QList<browser::ListedName> listing(std::initializer_list<const char*> names)
{
    QList<browser::ListedName> all;
    for (const char* name : names)
        all.append(named(name));
    return all;
}

TEST(ListingChangesTest, OnePassTellsTheRowsThatWentAndTheNamesThatCame)
{
    const struct {
        const char* what;
        QList<browser::ListedName> before, after;
        // Removed rows count in the listing before, added rows in the one after. For "renamed", b
        // was row 1 of a, b, c and d is row 2 of a, c, d, which gives {1} and {2}. The last case
        // shows that names are matched by their bytes: the second name has the same text as the
        // first and still counts as added.
        QList<qsizetype> removed, added;
    } cases[] = {
        {"nothing changed", listing({"a", "b"}), listing({"a", "b"}), {}, {}},
        {"one created", listing({"a", "c"}), listing({"a", "b", "c"}), {}, {1}},
        {"one removed", listing({"a", "b", "c"}), listing({"a", "c"}), {1}, {}},
        {"renamed", listing({"a", "b", "c"}), listing({"a", "c", "d"}), {1}, {2}},
        {"first and last", listing({"b", "c"}), listing({"a", "b"}), {1}, {0}},
        {"from empty", {}, listing({"a", "b"}), {}, {0, 1}},
        {"to empty", listing({"a", "b"}), {}, {0, 1}, {}},
        {"names that read alike", {{"日本語", "\x93\xFA\x96\x7B\x8C\xEA"}},
         {{"日本語", "\x93\xFA\x96\x7B\x8C\xEA"}, {"日本語", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}}, {}, {1}},
    };
    for (const auto& c : cases) {
        const browser::ListingChanges changes = browser::listingChanges(c.before, c.after);
        EXPECT_EQ(changes.removedRows, c.removed) << c.what;
        EXPECT_EQ(changes.addedRows, c.added) << c.what;
    }
}

class FolderWatchTest : public BrowserTest {
protected:
    // With the mask that takes all files these are rows 0, 1 and 2 in this order, and the tests
    // below address them by row.
    void SetUp() override
    {
        BrowserTest::SetUp();
        for (const char* name : {"a.eml", "b.eml", "notes.txt"})
            makeFile(name);
    }

    static QStringList texts(const QListWidget& list)
    {
        QStringList all;
        for (int row = 0; row < list.count(); ++row)
            all.append(list.item(row)->text());
        return all;
    }
    static QStringList selectedTexts(const QListWidget& list)
    {
        QStringList all;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->isSelected())
                all.append(list.item(row)->text());
        return all;
    }
    // Renames by the encoded bytes of both paths. It returns void because a fatal gtest assertion
    // can be used only in such a function; a failure here ends the helper, not the test that
    // called it.
    void renameFile(const QByteArray& from, const QByteArray& to)
    {
        ASSERT_EQ(std::rename(bytesOf(from).constData(), bytesOf(to).constData()), 0);
    }
};

TEST_F(FolderWatchTest, ListsTheFolderAnewAfterAChangeWithItsMask)
{
    browser::FolderWatch watch;
    QSignalSpy listed(&watch, &browser::FolderWatch::filesChanged);
    // The first listing is the return value of follow and not a signal, so the spy stays empty
    // until the folder changes.
    EXPECT_EQ(watch.follow(root(), QStringLiteral("*.eml")), listing({"a.eml", "b.eml"}));
    // The changes up to the wait are made while no event loop runs, so they reach the watch
    // together. d.txt is there to show that the mask still holds for a later listing.
    makeFile("c.eml");
    makeFile("d.txt");
    ::unlink(bytesOf("a.eml").constData());
    ASSERT_TRUE(listed.wait(kWaitMs));
    EXPECT_EQ(listed.count(), 1) << "a burst of changes is listed once";
    // Taken out of the spy, so that the next signal is again its first entry.
    const QList<QVariant> told = listed.takeFirst();
    EXPECT_EQ(told.at(0).value<QList<browser::ListedName>>(), listing({"b.eml", "c.eml"}));
    const auto changes = told.at(1).value<browser::ListingChanges>();
    // The listing went from a.eml, b.eml to b.eml, c.eml: two rows before, row 0 gone, and c.eml
    // new at row 1.
    EXPECT_EQ(changes.rowsBefore, 2);
    EXPECT_EQ(changes.removedRows, QList<qsizetype>{0});
    EXPECT_EQ(changes.addedRows, QList<qsizetype>{1});

    // Each signal compares with the listing last signalled. From b.eml, c.eml the new d.eml is row
    // 2 alone; compared with the first listing, c.eml at row 1 would be reported again.
    makeFile("d.eml");
    ASSERT_TRUE(listed.wait(kWaitMs));
    EXPECT_EQ(listed.takeFirst().at(1).value<browser::ListingChanges>().addedRows, QList<qsizetype>{2})
        << "told against the listing told before";
}

TEST_F(FolderWatchTest, AFolderFollowedBeforeIsNoLongerListed)
{
    makeFolder("other");
    browser::FolderWatch watch;
    QSignalSpy listed(&watch, &browser::FolderWatch::filesChanged);
    watch.follow(root(), QStringLiteral("*.*"));
    watch.follow(path("other"), QStringLiteral("*.*"));
    makeFile("c.eml");
    // Silence can be shown only by waiting, here three times kLatestMs. The file made in the
    // followed folder afterwards proves that the watch was working and not just dead.
    EXPECT_FALSE(listed.wait(3 * browser::FolderWatch::kLatestMs));
    makeFile("other/x.eml");
    ASSERT_TRUE(listed.wait(kWaitMs));
    EXPECT_EQ(listed.takeFirst().at(0).value<QList<browser::ListedName>>(), listing({"x.eml"}));
}

TEST_F(FolderWatchTest, AFolderNamedInShiftJisIsFollowed)
{
    makeFolder("\x83\x81\x81[\x83\x8B");  // "メール"
    browser::FolderWatch watch;
    QSignalSpy listed(&watch, &browser::FolderWatch::filesChanged);
    watch.follow(path("\x83\x81\x81[\x83\x8B"), QStringLiteral("*.*"));
    makeFile("\x83\x81\x81[\x83\x8B/\x82\xA0.eml");
    ASSERT_TRUE(listed.wait(kWaitMs));
    const auto files = listed.takeFirst().at(0).value<QList<browser::ListedName>>();
    ASSERT_EQ(files.size(), 1);
    // The name is compared by its bytes, since the folder and the file must both be followed in
    // their own encoding and not in a converted one.
    EXPECT_EQ(files[0].bytes, QByteArray("\x82\xA0.eml"));
}

TEST_F(FolderWatchTest, TheFileListFollowsItsFolderAndKeepsTheSelection)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.setCurrentRow(1);  // b.eml
    // Adds a second selected row without moving the focus, so the steps can tell the two apart:
    // focus on b.eml, selection on b.eml and notes.txt.
    list.item(2)->setSelected(true);  // notes.txt
    // Both spies are made after the selection is set up, so they count just what following the
    // folder causes.
    QSignalSpy changed(&list, &TFileListBox::changed);
    QSignalSpy selection(&list, &TFileListBox::selectionClicked);

    // Each step starts from the folder that the one before left. Meanwhile b.eml moves from row 1
    // to 2, back to 1 and then to 0, so a list that kept row numbers instead of names would lose
    // it.
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList files;
    } steps[] = {
        {"created", [&] { makeFile("0.eml"); }, {"0.eml", "a.eml", "b.eml", "notes.txt"}},
        {"removed", [&] { ::unlink(bytesOf("a.eml").constData()); }, {"0.eml", "b.eml", "notes.txt"}},
        {"renamed", [&] { renameFile("0.eml", "c.eml"); }, {"b.eml", "c.eml", "notes.txt"}},
    };
    for (const auto& step : steps) {
        step.change();
        // Runs the event loop until the rows match or the time is up. It does not stop the test on
        // failure, so the message can show the rows that were there instead.
        EXPECT_TRUE(QTest::qWaitFor([&] { return texts(list) == step.files; }, kWaitMs))
            << step.what << ": " << texts(list).join(' ').toStdString();
        EXPECT_EQ(list.currentItem() ? list.currentItem()->text() : QString(), "b.eml") << step.what;
        EXPECT_EQ(selectedTexts(list), (QStringList{"b.eml", "notes.txt"})) << step.what;
        EXPECT_EQ(list.fileName(), path("b.eml")) << step.what;
    }
    EXPECT_EQ(changed.count(), 0) << "following the folder is no refill";
    EXPECT_EQ(selection.count(), 0);

    ::unlink(bytesOf("b.eml").constData());
    EXPECT_TRUE(QTest::qWaitFor([&] { return texts(list) == QStringList{"c.eml", "notes.txt"}; }, kWaitMs));
    // No neighbouring row takes over as the chosen file: the name is empty, while notes.txt stays
    // selected.
    EXPECT_EQ(list.fileName(), QString()) << "the chosen file is gone";
    EXPECT_EQ(selectedTexts(list), QStringList{"notes.txt"});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(selection.count(), 0);
}

// Items that other hands put into the list leave its rows unknown: the
// next change makes the items anew from the folder.
TEST_F(FolderWatchTest, ItemsPutInByOtherHandsGiveWayToTheFolder)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    // The list now has four rows, but its folder had three files. A change applied by row number
    // would leave "stray" in place or hit the wrong row.
    list.addItem(QStringLiteral("stray"));
    makeFile("c.eml");
    EXPECT_TRUE(QTest::qWaitFor([&] { return texts(list) == QStringList{"a.eml", "b.eml", "c.eml", "notes.txt"}; }, kWaitMs))
        << texts(list).join(' ').toStdString();
}

// Many names at once are put in by making the items anew: the selection
// and the focus come back all the same.
TEST_F(FolderWatchTest, ManyNewFilesAtOnceKeepTheSelection)
{
    TFileListBox list;
    ASSERT_TRUE(list.setDirectory(root()));
    list.setCurrentRow(1);  // b.eml
    list.item(0)->setSelected(true);
    char name[32];
    for (int i = 0; i < 1000; ++i) {
        // These names sort between b.eml and notes.txt, so the block goes into the middle of the
        // list: notes.txt moves from row 2 to row 1002.
        std::snprintf(name, sizeof name, "new%04d.eml", i);
        makeFile(name);
    }
    // The three files of SetUp and the thousand new ones.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.count() == 1003; }, kWaitMs)) << list.count();
    EXPECT_EQ(selectedTexts(list), (QStringList{"a.eml", "b.eml"}));
    EXPECT_EQ(list.currentItem() ? list.currentItem()->text() : QString(), "b.eml");
}

}  // namespace
