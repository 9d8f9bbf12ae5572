// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The conversion commands of the main window: each kind of file, each input
// code, and the failures on the way (a file gone, an output that cannot be
// written, bytes that are no text at all).

#include "window_fixture.h"

#include "support/unreadable_file.h"

#include <cstring>
#include <fstream>
#include <random>

namespace {

using namespace window_test;

// The tests drive the window through its own controls and then read back what a user would see:
// the editor text, the checked input code, the Print and view items, and the message boxes that
// the fixture has collected.
class WindowDecode : public WindowTest {
protected:
    // A shown window in list view with `name` chosen, as after a drop and a click.
    TForm1& chooseInListView(const QString& file)
    {
        TForm1& w = openShownWindow();
        w.HandleDroppedFiles({file});
        // A drop only lists the file. The click on its row puts the name in Edit1, and in list
        // view the code buttons decode nothing until that has happened.
        clickRow(*ListBox1(w), 0);
        // Edit1 shows the name without its folder: "/tmp/x/a.eml" is cut after the last slash to
        // "a.eml". Without a slash lastIndexOf gives -1, and the whole string is kept.
        EXPECT_EQ(Edit1(w)->text(), file.mid(file.lastIndexOf('/') + 1));
        return w;
    }
};

TEST_F(WindowDecode, EachKindAndInputCode)
{
    // In the mail read as Shift JIS the escape sequences are not followed, so the JIS pairs stay
    // as ASCII: こ is the bytes "$3". In the forms %82%A0 is あ in Shift JIS and %A4%A2 is あ in EUC,
    // "&" starts a new line and "+" is a blank. Plain text drops its last line end, so three CRLFs
    // come out as two line breaks.
    const struct {
        const char* name;
        std::string content;
        // Accessors instead of controls, so that the table can be written before there is a
        // window; the loop applies them to the window it uses.
        QPushButton* (*button)(const TForm1&);
        QRadioButton* (*checked)(const TForm1&);
        QString text;
    } cases[] = {
        {"mail, JIS", kJisMail, &JISB, &RadioJis, kJisMailText},
        {"mail, Auto", kJisMail, &AutoB, &RadioAuto, kJisMailText},
        {"mail read as Shift JIS keeps its pairs", kJisMail, &SJISB, &RadioSjis,
         QStringLiteral("Subject: t\n\n$3$s$K$A$O")},
        {"form, escaped Shift JIS", "a=%82%A0&b=x+y", &SJISB, &RadioSjis, QStringLiteral("a=あ\nb=x y")},
        {"form, escaped EUC", "a=%A4%A2", &EUCB, &RadioEuc, QStringLiteral("a=あ")},
        {"form, Auto detects EUC", "a=%A4%A2", &AutoB, &RadioAuto, QStringLiteral("a=あ")},
        {"raw Shift JIS text", "\x82\xB1\x82\xF1", &SJISB, &RadioSjis, QStringLiteral("こん")},
        {"raw EUC text", "\xA4\xB3\xA4\xF3", &EUCB, &RadioEuc, QStringLiteral("こん")},
        {"raw EUC text, Auto", "\xA4\xB3\xA4\xF3", &AutoB, &RadioAuto, QStringLiteral("こん")},
        {"plain, only line ends", "\r\n\r\n\r\n", &JISB, &RadioJis, QStringLiteral("\n\n")},
        {"plain, blanks kept from Shift JIS", "\r\n \r\n\t\r\n", &SJISB, &RadioSjis,
         QStringLiteral("\n \n\t")},
        {"empty file", "", &AutoB, &RadioAuto, QString()},
    };
    // One window serves all the cases, so each decode also has to replace the text and the input
    // code that the case before it left behind.
    TForm1& w = openShownWindow();
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives every case its own file, case1.txt to case12.txt, so no case can pass
        // by reading the bytes of another.
        const QString file = makeFile(QByteArray("case") + QByteArray::number(++n) + ".txt", c.content);
        w.HandleDroppedFiles({file});
        clickRow(*ListBox1(w), 0);
        // The decode before this one has enabled Print. Disabling it here makes the check below
        // prove that this decode enabled it again.
        PrintB1(w)->setEnabled(false);
        c.button(w)->click();
        EXPECT_EQ(editorText(), c.text) << c.name;
        EXPECT_TRUE(c.checked(w)->isChecked()) << c.name;
        EXPECT_TRUE(PrintB1(w)->isEnabled()) << c.name;
        EXPECT_TRUE(viewItemsEnabled()) << c.name;
        // The view temporary file may exist only during the conversion; a decode that has ended
        // must have removed it.
        EXPECT_FALSE(viewTemporaryFileExists()) << c.name;
    }
    // The boxes add up over the whole loop, so one look at the end shows that no case brought up a
    // message.
    EXPECT_EQ(boxTexts(), std::vector<QString>{});
}

TEST_F(WindowDecode, CodeButtonsDoNothingWithoutAChosenFile)
{
    makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow();
    ASSERT_EQ(Edit1(w)->text(), "*.*");
    for (QPushButton* button : {SJISB(w), EUCB(w), JISB(w), AutoB(w)}) {
        button->click();
        // A decode checks the radio button of its own input code. Auto still being checked after
        // the Shift JIS, EUC and JIS buttons shows that none of them decoded.
        EXPECT_TRUE(RadioAuto(w)->isChecked());
    }
    // The name of a file that exists is now in Edit1, but it was put there as text and not by
    // choosing a row, which is not enough in folder view.
    Edit1(w)->setText("a.eml");
    JISB(w)->click();
    EXPECT_TRUE(RadioAuto(w)->isChecked()) << "folder view takes the file list's selection, and none is selected";
    EXPECT_EQ(editorText(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowDecode, FileGoneBeforeTheDecode)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = chooseInListView(file);
    JISB(w)->click();
    ASSERT_EQ(editorText(), kJisMailText);
    // The file goes only after a decode that worked, so there is a text in the editor and JIS is
    // checked. Both have to survive the two attempts that follow.
    removeFile(file);

    // A different button from the one used before: had it decoded or even changed the input code,
    // Shift JIS would be checked instead of JIS.
    SJISB(w)->click();
    EXPECT_TRUE(boxes().empty()) << "a code button tests the file first and says nothing";
    EXPECT_TRUE(RadioJis(w)->isChecked());

    // Calling the decode directly goes past the test that the code buttons make first, so this is
    // the way to reach the message about a missing file.
    EXPECT_FALSE(w.DecodeCurrentFile());
    EXPECT_EQ(boxTexts(), std::vector<QString>{"ファイルを指定してください。"});
    EXPECT_EQ(editorText(), kJisMailText) << "the editor keeps its text";
}

// A file removed after it was chosen: Enter and the number keys say that
// it is gone, with the system's reason, and change nothing else. A folder in
// the list, which never passes for a file, is still passed over in silence.
TEST_F(WindowDecode, KeysOnAFileGoneSinceItWasChosenSaySo)
{
    const struct {
        const char* name;
        bool listView;
        Qt::Key key;
        bool folder;  // a folder in the place of the file instead of nothing
    } cases[] = {
        {"folder view, Enter", false, Qt::Key_Return, false},
        {"folder view, key 1", false, Qt::Key_1, false},
        {"list view, Enter", true, Qt::Key_Return, false},
        {"list view, key 3", true, Qt::Key_3, false},
        {"list view, a folder in its place", true, Qt::Key_Return, true},
    };
    // Each case opens its own window and closes it at the end, so a name chosen or a text decoded
    // in one case cannot carry over into the next.
    for (const auto& c : cases) {
        const QString file = makeFile("gone.eml", kJisMail);
        TForm1& w = openShownWindow();
        // The casts give both branches of the conditional the same pointer type; the rest of the
        // loop needs the list only as a widget that takes the focus and the key.
        QWidget* list = c.listView ? static_cast<QWidget*>(ListBox1(w)) : static_cast<QWidget*>(FileListBox1(w));
        if (c.listView) {
            w.HandleDroppedFiles({file});
            clickRow(*ListBox1(w), 0);
        } else {
            clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "gone.eml"));
        }
        ASSERT_EQ(Edit1(w)->text(), "gone.eml") << c.name;
        // Enter checks Auto when it decodes, so with EUC checked beforehand a decode that ran
        // after all would show. Print is disabled for the same reason.
        RadioEuc(w)->setChecked(true);
        PrintB1(w)->setEnabled(false);
        // The file must go after the row was clicked: the window then still holds the choice, and
        // the key meets a path with nothing behind it, or with a folder behind it.
        removeFile(file);
        if (c.folder)
            makeFolder("gone.eml");
        // The boxes of earlier cases are still in the collection, so the checks compare with the
        // number from just before the key press.
        const std::size_t before = boxes().size();

        list->setFocus();
        QTest::keyClick(list, c.key);

        EXPECT_TRUE(RadioEuc(w)->isChecked()) << c.name;
        EXPECT_EQ(editorText(), "") << c.name;
        EXPECT_FALSE(PrintB1(w)->isEnabled()) << c.name;
        EXPECT_FALSE(viewItemsEnabled()) << c.name;
        if (c.folder) {
            EXPECT_EQ(boxes().size(), before) << c.name;
        } else {
            ASSERT_EQ(boxes().size(), before + 1) << c.name;
            const QString text = boxTexts().back();
            EXPECT_TRUE(text.startsWith("ファイルを指定してください。")) << text.toStdString();
            EXPECT_TRUE(text.contains(file)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("ファイルまたはフォルダがありません"))) << text.toStdString();
            // The flags of a box hold its buttons and its icon together; the mask leaves only the
            // icon for the comparison.
            EXPECT_EQ(boxes().back().flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
        }
        closeWindow();
        // Clears the way for the next makeFile under the same name. remove_all takes a file or a
        // folder alike, and finding nothing there is no error.
        std::filesystem::remove_all(platform::encodeFileName(file).toStdString());
    }
}

// The private folder cannot be made (a file stands in its place), so the
// decoder cannot write the view temporary file.
TEST_F(WindowDecode, OutputThatCannotBeWritten)
{
    const std::filesystem::path kumoden = dataHome_.path() / "Kumoden";
    {
        // Opening the stream is enough to create an empty file, and the braces close it at once.
        // The private folder lies below this path, so as long as a file is there the folder cannot
        // be created.
        std::ofstream blocker(kumoden);
    }
    const QString mail = makeFile("a.eml", kJisMail);
    const QString plain = makeFile("b.txt", "\r\n\r\n");
    TForm1& w = chooseInListView(mail);
    PrintB1(w)->setEnabled(false);
    JISB(w)->click();
    const auto texts = boxTexts();
    // The failure comes as two boxes in a fixed order: first the general system error, then a
    // second one with the error icon that carries the details.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "システムエラーです。");
    EXPECT_EQ(boxes()[1].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_FALSE(texts[1].isEmpty());
    EXPECT_EQ(editorText(), "");
    EXPECT_FALSE(PrintB1(w)->isEnabled());

    // The plain-text path writes no temporary file and still works.
    w.HandleDroppedFiles({plain});
    // The new drop has replaced the list, so row 0 is now b.txt and no longer the mail that
    // failed.
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    // Two CRLFs give a single line break because the last line end is dropped. The count of boxes
    // stays at the two from the mail, so this decode brought up none.
    EXPECT_EQ(editorText(), "\n");
    EXPECT_EQ(boxes().size(), 2u);
}

// A message names a file as the window shows names: a folder whose name
// holds characters that code page 932 has not (é) keeps them in the box.
TEST_F(WindowDecode, AMessageNamesItsFileAsItIsCalled)
{
    const std::filesystem::path home = dataHome_.path() / "データ données";
    std::filesystem::create_directories(home);
    {
        // The same obstacle as in the test above, now below the folder with é in its name, so that
        // the message has to spell out that path.
        std::ofstream blocker(home / "Kumoden");
    }
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);  // dataHome_ puts it back
    // The window is opened after the variable has been set, so the program works with the new data
    // folder from its start.
    TForm1& w = chooseInListView(makeFile("a.eml", kJisMail));
    JISB(w)->click();
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].contains(QStringLiteral("/データ données/Kumoden/Sorafumi/"))) << texts[1].toStdString();
}

TEST_F(WindowDecode, ReadOnlyInputKeepsItsPermissions)
{
    const QString file = makeFile("a.eml", kJisMail);
    const QByteArray bytes = platform::encodeFileName(file);
    // 0444 leaves the file readable and takes the write permission from everyone, so the decode
    // has to manage with read access and must not loosen the mode to get more.
    ASSERT_EQ(::chmod(bytes.constData(), 0444), 0);
    TForm1& w = chooseInListView(file);
    JISB(w)->click();
    EXPECT_EQ(editorText(), kJisMailText);
    struct stat st {};
    ASSERT_EQ(::stat(bytes.constData(), &st), 0);
    // The mask drops the file type and keeps the permission bits: a regular file with mode 0100444
    // gives 0444.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(WindowDecode, DroppedFolderIsListedButNeverDecoded)
{
    makeFolder("box");
    // The outer folder is made first because this one goes inside it. Dropping "box/inner" then
    // makes "box" the current folder and lists "inner" as its entry.
    const QString box = makeFolder("box/inner");
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({box});
    EXPECT_EQ(ListBox1(w)->names(), QStringList{"inner"});
    EXPECT_EQ(w.currentFolder(), path("box"));
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    // The JIS button would have checked JIS if it had decoded. With Auto still checked, an empty
    // editor and no box, the click on a folder's row did nothing at all.
    EXPECT_TRUE(RadioAuto(w)->isChecked());
    EXPECT_EQ(editorText(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowDecode, LeftoverTemporaryFileIsRemoved)
{
    const QString mail = makeFile("a.eml", kJisMail);
    // The stream below creates a file but no folders, so the private folder has to be there first.
    dataHome_.makePrivateFolder();
    {
        std::ofstream stale(dataHome_.viewTemporaryFile());
        // These words appear nowhere in the mail, so the editor would give it away if the old file
        // were read instead of the new output.
        stale << "left by a run cut short";
    }
    TForm1& w = chooseInListView(mail);
    JISB(w)->click();
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_FALSE(viewTemporaryFileExists());
}

// The view temporary file is never made through what another user could
// have put in its place. Each case sets up the private folder and a
// "$$$1.$$$" that leads to `victim`, a file of the user's; the decode then
// leaves the victim as it was and says why it did not run.
class PlantedTemporaryFile : public WindowDecode {
public:
    // The uid that Linux systems customarily give to "nobody". The messages expected further down
    // spell out the same number, so the two have to change together.
    static constexpr uid_t kNobody = 65534;

    struct Planting {
        const char* name;
        // The planting functions have to be public: a test body is a member of a derived class,
        // and C++ does not let a derived class form &PlantedTemporaryFile::name for a protected
        // member of its base.
        void (PlantedTemporaryFile::*plant)();
        const char* reason;  // what the message says
    };

    // The ways of planting the file, for the tables below.
    void linkInOurFolder();
    void linkInAFolderOpenToOthers();
    void linkInAFolderOfAnotherUser();
    void fileOfAnotherUserInOurFolder();
    void folderALinkToAnotherFolder();

protected:
    void SetUp() override
    {
        WindowDecode::SetUp();
        victim_ = platform::encodeFileName(makeFile("precious.txt", kVictimBytes)).toStdString();
        // One of the plantings points victim_ at another file. This copy of the path lets
        // expectRefused go back to the user's own file before each case.
        precious_ = victim_;
        elsewhere_ = dataHome_.path() / "elsewhere";
    }

    // Plants one file, presses the JIS button and checks that the decode was refused with the
    // reason given. chooseMail must have run before, since the window used here is the one it
    // opened, with the mail still chosen.
    void expectRefused(const Planting& planting)
    {
        victim_ = precious_;
        // remove_all does not follow links: where the private folder is a link, only the link
        // goes. Its target is therefore removed separately in the next line.
        std::filesystem::remove_all(dataHome_.privateFolder());
        std::filesystem::remove_all(elsewhere_);
        (this->*planting.plant)();
        const std::string victimBefore = contentsOf(victim_);
        // Makes sure that the planting itself left the victim with the expected bytes, so that a
        // difference found later can only come from the decode.
        ASSERT_EQ(victimBefore, kVictimBytes) << planting.name;
        struct stat before {};
        ASSERT_EQ(::stat(victim_.c_str(), &before), 0);

        TForm1& w = window();
        const std::size_t boxesBefore = boxes().size();
        JISB(w)->click();

        EXPECT_EQ(contentsOf(victim_), kVictimBytes) << planting.name;
        struct stat after {};
        ASSERT_EQ(::stat(victim_.c_str(), &after), 0);
        // Mode and owner are compared as well as the contents, because a chmod or chown that
        // followed the link would leave the bytes unchanged.
        EXPECT_EQ(after.st_mode, before.st_mode) << planting.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << planting.name;
        // A refusal is a single box with the general error and the reason in one text, unlike the
        // two boxes for a folder that cannot be made.
        ASSERT_EQ(boxes().size(), boxesBefore + 1) << planting.name;
        const QString text = boxTexts().back();
        EXPECT_TRUE(text.contains("システムエラーです。")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(planting.reason))) << text.toStdString();
        EXPECT_EQ(boxes().back().flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(editorText(), "") << planting.name;
        EXPECT_FALSE(PrintB1(w)->isEnabled()) << planting.name;
    }

    // Called once per test, before the first planting. Print is disabled here, and every refused
    // decode has to leave it so.
    void chooseMail()
    {
        TForm1& w = chooseInListView(makeFile("m.eml", kJisMail));
        PrintB1(w)->setEnabled(false);
    }

    static void makeFolder(const std::filesystem::path& folder, mode_t mode)
    {
        std::filesystem::create_directories(folder);
        // The mode is set by chmod because the umask cuts down what create_directories gives: with
        // umask 022 a folder meant to be 0777 would end up as 0755.
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    }
    void linkTemporaryFile(const std::filesystem::path& folder)
    {
        // The link leads to whatever victim_ holds at this moment, so a planting that changes
        // victim_ has to do it before the link is made.
        std::filesystem::create_symlink(victim_, folder / "$$$1.$$$");
    }
    static std::string contentsOf(const std::string& file)
    {
        // Binary mode keeps the CR of the line end for the comparison. A file that cannot be
        // opened gives an empty string, which never equals the victim's bytes.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static constexpr const char* kVictimBytes = "kept by the user\r\n";
    std::string precious_;  // a file of the user's in the input folder
    std::string victim_;    // where the planted file leads
    // The folder that stands behind the private folder when that is a link; expectRefused removes
    // it before each planting.
    std::filesystem::path elsewhere_;
};

void PlantedTemporaryFile::linkInOurFolder()
{
    // The folder is made the regular way, so the link inside it is the only thing left to refuse.
    dataHome_.makePrivateFolder();
    linkTemporaryFile(dataHome_.privateFolder());
}

void PlantedTemporaryFile::linkInAFolderOpenToOthers()
{
    makeFolder(dataHome_.privateFolder(), 0777);
    linkTemporaryFile(dataHome_.privateFolder());
}

void PlantedTemporaryFile::linkInAFolderOfAnotherUser()
{
    makeFolder(dataHome_.privateFolder(), 0777);
    linkTemporaryFile(dataHome_.privateFolder());
    // lchown changes the link itself. chown would follow it and give the victim to another user,
    // and the check of the victim's owner would then fail because of the test and not the decode.
    ASSERT_EQ(::lchown(dataHome_.viewTemporaryFile().c_str(), kNobody, kNobody), 0);
    // This folder is open to others and also belongs to someone else. The message expected for it
    // names the owner, so ownership is reported ahead of the mode.
    ASSERT_EQ(::chown(dataHome_.privateFolder().c_str(), kNobody, kNobody), 0);
}

void PlantedTemporaryFile::fileOfAnotherUserInOurFolder()
{
    dataHome_.makePrivateFolder();
    // No link in this case: the planted file is itself the victim, so its own bytes, mode and
    // owner must come through unchanged.
    victim_ = dataHome_.viewTemporaryFile().string();
    // The unnamed stream is destroyed at the end of the statement, which writes the bytes out and
    // closes the file before its owner changes.
    std::ofstream(victim_, std::ios::binary) << kVictimBytes;
    ASSERT_EQ(::chown(victim_.c_str(), kNobody, kNobody), 0);
}

void PlantedTemporaryFile::folderALinkToAnotherFolder()
{
    // The target has the strict mode 0700, so its permissions give no cause for a refusal and only
    // the link in the folder's place does.
    makeFolder(elsewhere_, 0700);
    linkTemporaryFile(elsewhere_);
    // Only the parent is created, because the last part of the path has to stay free for the link.
    std::filesystem::create_directories(dataHome_.privateFolder().parent_path());
    std::filesystem::create_directory_symlink(elsewhere_, dataHome_.privateFolder());
}

TEST_F(PlantedTemporaryFile, IsNeverWrittenThrough)
{
    const Planting plantings[] = {
        {"a link in the user's own folder", &PlantedTemporaryFile::linkInOurFolder, "is a symbolic link and is left alone"},
        {"a link in a folder open to others", &PlantedTemporaryFile::linkInAFolderOpenToOthers,
         "is open to other users (mode 0777)"},
        {"the folder a link to another folder", &PlantedTemporaryFile::folderALinkToAnotherFolder,
         "is a symbolic link, so it is not used"},
    };
    // The mail is chosen once. The window stays open over all the plantings, so a refusal must
    // also leave the choice intact for the decode at the end.
    chooseMail();
    for (const Planting& planting : plantings)
        expectRefused(planting);

    // Once the user has cleared the folder away, the decode works again.
    std::filesystem::remove_all(dataHome_.privateFolder());
    JISB(window())->click();
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_EQ(contentsOf(precious_), kVictimBytes);
}

TEST_F(PlantedTemporaryFile, OfAnotherUserIsNeverWrittenThrough)
{
    // Only root may give a file to another user, so the test is skipped elsewhere, before a window
    // is opened.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const Planting plantings[] = {
        {"a link in a folder that another user made", &PlantedTemporaryFile::linkInAFolderOfAnotherUser,
         "belongs to another user (uid 65534), so it is not used"},
        {"another user's file in the user's own folder", &PlantedTemporaryFile::fileOfAnotherUserInOurFolder,
         "belongs to another user (uid 65534) and is left alone"},
    };
    chooseMail();
    for (const Planting& planting : plantings)
        expectRefused(planting);
}

TEST_F(WindowDecode, RandomBytesDecodeWithoutHarm)
{
    // mt19937 gives the same sequence for the same seed on every platform, so a failure comes back
    // with the same bytes on the next run.
    std::mt19937 random(20240607);
    TForm1& w = openShownWindow();
    for (int i = 0; i < 8; ++i) {
        std::string bytes(1 << 16, '\0');
        // Only the low eight bits of each number are used, so every byte value from 0 to 255 can
        // occur, NUL and ESC included.
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        const QString file = makeFile(QByteArray("noise") + QByteArray::number(i), bytes);
        w.HandleDroppedFiles({file});
        clickRow(*ListBox1(w), 0);
        for (QPushButton* button : {SJISB(w), EUCB(w), JISB(w), AutoB(w)}) {
            button->click();
            EXPECT_TRUE(PrintB1(w)->isEnabled());
            EXPECT_FALSE(viewTemporaryFileExists());
        }
    }
    // Bytes that make no sense are not an error to the window: 8 files times 4 buttons give 32
    // decodes without a message.
    EXPECT_TRUE(boxes().empty());
}

// A file that is there but cannot be read is said so, with the system's
// reason, and the window stays as it was before the attempt: no empty
// editor that looks decoded, no Print or view items enabled for it.
TEST_F(WindowDecode, UnreadableFileIsSaidAndLeavesTheWindowAsItWas)
{
    const QString readable = makeFile("a.eml", kJisMail);
    const QString secret = makeFile("b.eml", kJisMail);
    // With mode 0755 every user can list the input folder and open files in it by name, so a read
    // that fails below fails because of the file and not its folder.
    ASSERT_EQ(::chmod(platform::encodeFileName(folder()).constData(), 0755), 0);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({readable, secret});
    clickRow(*ListBox1(w), rowOf(*ListBox1(w), "a.eml"));
    JISB(w)->click();
    ASSERT_EQ(editorText(), kJisMailText);
    // Choosing another file empties the editor and disables Print and the view items. This is the
    // state that each failed attempt has to leave unchanged.
    clickRow(*ListBox1(w), rowOf(*ListBox1(w), "b.eml"));
    ASSERT_EQ(editorText(), "");
    ASSERT_FALSE(PrintB1(w)->isEnabled());
    ASSERT_FALSE(viewItemsEnabled());

    const struct {
        const char* name;
        std::function<void()> attempt;
    } attempts[] = {
        {"code button", [&] { SJISB(w)->click(); }},
        {"number key", [&] {
             ListBox1(w)->setFocus();
             QTest::keyClick(ListBox1(w), '1');
         }},
        {"double click", [&] { doubleClickRow(*ListBox1(w), rowOf(*ListBox1(w), "b.eml")); }},
    };
    for (const auto& attempt : attempts) {
        const std::size_t before = boxes().size();
        {
            // The file is unreadable only while this object lives. The inner braces limit that to
            // the attempt itself, so the checks that follow and the decode at the end run with the
            // file readable again.
            UnreadableFile unreadable(platform::encodeFileName(secret));
            // Some accounts, such as root, may read a file whatever its mode says. The failure
            // cannot be brought about there, so the test is skipped.
            if (unreadable.readable())
                GTEST_SKIP() << "this system lets every file be read";
            attempt.attempt();
        }
        ASSERT_EQ(boxes().size(), before + 1) << attempt.name;
        const QString text = boxTexts().back();
        EXPECT_TRUE(text.startsWith("ファイルを読めません。")) << text.toStdString();
        EXPECT_TRUE(text.contains(secret)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("アクセスが許可されていません"))) << text.toStdString();
        EXPECT_EQ(boxes().back().flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(editorText(), "") << attempt.name;
        EXPECT_FALSE(PrintB1(w)->isEnabled()) << attempt.name;
        EXPECT_FALSE(viewItemsEnabled()) << attempt.name;
        EXPECT_FALSE(viewTemporaryFileExists()) << attempt.name;
    }

    JISB(w)->click();  // readable again
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(PrintB1(w)->isEnabled());
}

}  // namespace
