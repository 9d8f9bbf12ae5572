// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Start and end of the main window: the options it restores when it is
// created, what it writes back when it is destroyed, and a file named on the
// command line.

#include "support/program_icon_sizes.h"
#include "window_fixture.h"

#include "support/store_shapes.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

using namespace window_test;

// Stored options take effect when a window is created, so a test stores them before openWindow.
// What the window writes back can be read once closeWindow has run; opening another window after
// that checks the whole round trip.
class WindowStart : public WindowTest {};

TEST_F(WindowStart, WithoutStoredSettingsTheWindowHasItsDefaults)
{
    TForm1& w = openWindow();
    EXPECT_TRUE(RadioAuto(w)->isChecked());
    EXPECT_FALSE(RadioSjis(w)->isChecked());
    EXPECT_FALSE(EditE1(w)->isChecked());
    EXPECT_TRUE(Memo1(w)->isReadOnly());
    EXPECT_FALSE(WordWrap1(w)->isChecked());
    EXPECT_EQ(Memo1(w)->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(w.inListView());
    EXPECT_TRUE(ListBox1(w)->isHidden());
    EXPECT_FALSE(FileListBox1(w)->isHidden());
    EXPECT_EQ(Edit1(w)->text(), "*.*");
    EXPECT_FALSE(viewItemsEnabled());
    EXPECT_TRUE(Mask1(w)->isEnabled());
    EXPECT_TRUE(PrintB1(w)->isEnabled());
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(MaskCombo1(w)->count(), 5) << "the designed filter list until filters are stored";
    EXPECT_TRUE(boxes().empty());

    closeWindow();
    EXPECT_EQ(storedOption("Code"), "Auto");
    EXPECT_EQ(storedOption("View"), "No WordWrap");
    EXPECT_EQ(storedOption("Open Dir"), platform::encodeFileName(folder()).toStdString());
    TRegIO regIO(nullptr);
    pointAtSorafumiKey(regIO, "Option");
    // No font was chosen, so the size is written as 0 and not as the size in use. The second close
    // below must write 0 again: merely starting and ending the program must not turn the default
    // into a stored choice.
    EXPECT_EQ(regIO.ReadInteger("Editor Font Size"), 0);
    EXPECT_EQ(regIO.ReadInteger("ListBox Font Size"), 0);
    EXPECT_FALSE(regIO.ReadBool("Read Only"));

    // This start differs from the first in that it reads options the program itself wrote, and it
    // has to end in the same state.
    TForm1& again = openWindow();
    EXPECT_TRUE(RadioAuto(again)->isChecked());
    EXPECT_FALSE(EditE1(again)->isChecked());
    EXPECT_TRUE(Memo1(again)->isReadOnly());
    EXPECT_FALSE(WordWrap1(again)->isChecked());
    EXPECT_EQ(again.currentFolder(), folder());
    closeWindow();
    EXPECT_EQ(storedOption("Code"), "Auto");
    EXPECT_EQ(regIO.ReadInteger("Editor Font Size"), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowStart, StoredCodeChecksItsButtonExactly)
{
    // The comparison is exact: "sjis" and "jis" differ from a known name in case alone and fall
    // back to Auto. "Sift JIS" is the spelling the window writes for RadioSjis, so it has to stay
    // readable as it is; "SJIS" is accepted beside it.
    const struct {
        const char* stored;
        // Points to the function that finds the button in a given window, because every round
        // opens a new window and a button pointer would not outlive its own.
        QRadioButton* (*button)(const TForm1&);
    } cases[] = {
        {"Sift JIS", &RadioSjis}, {"SJIS", &RadioSjis}, {"sjis", &RadioAuto},
        {"EUC", &RadioEuc},       {"JIS", &RadioJis},   {"jis", &RadioAuto},
        {"Auto", &RadioAuto},     {"", &RadioAuto},
    };
    for (const auto& c : cases) {
        storeOption("Code", c.stored);
        TForm1& w = openWindow();
        EXPECT_TRUE(c.button(w)->isChecked()) << c.stored;
        closeWindow();
    }
}

TEST_F(WindowStart, StoredViewAndEditMode)
{
    storeOption("View", "WordWrap");
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        // The option works against its name: true gives a checked EditE1 and an editor that can be
        // changed, while false goes with a read-only editor, as the test of the defaults shows. It
        // holds the state of EditE1.
        regIO.WriteBool("Read Only", true);
    }
    TForm1& w = openWindow();
    EXPECT_TRUE(WordWrap1(w)->isChecked());
    EXPECT_EQ(Memo1(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(EditE1(w)->isChecked());
    EXPECT_FALSE(Memo1(w)->isReadOnly());
    closeWindow();

    // Stored after closeWindow, since the closing window writes "View" itself and would replace
    // this value. The lower-case spelling is not recognised, so wrapping is off.
    storeOption("View", "wordwrap");
    TForm1& lower = openWindow();
    EXPECT_FALSE(WordWrap1(lower)->isChecked());
    EXPECT_EQ(Memo1(lower)->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(WindowStart, StoredFolderMovesTheBrowser)
{
    const QString mail = makeFolder("mail");
    makeFile("mail/b.eml", kJisMail);
    storeOption("Open Dir", platform::encodeFileName(mail).toStdString());
    TForm1& w = openWindow();
    EXPECT_EQ(w.currentFolder(), mail);
    // The window and its file list must agree on the folder; the listing below shows that the list
    // was read from the new one.
    EXPECT_EQ(FileListBox1(w)->directory(), mail);
    EXPECT_EQ(itemTexts(*FileListBox1(w)), QStringList{"b.eml"});
    EXPECT_TRUE(PrintB1(w)->isEnabled()) << "start-up enables Print again after the move";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowStart, StoredFolderThatIsGoneIsReportedAndStartGoesOn)
{
    storeOption("Open Dir", platform::encodeFileName(path("gone")).toStdString());
    // Serves as a probe: EUC is not the default, so finding its button checked shows that the
    // start did not stop at the folder error.
    storeOption("Code", "EUC");
    TForm1& w = openWindow();
    ASSERT_EQ(boxes().size(), 1u);
    // The mask picks the icon bits out of the box's flags, leaving its buttons and other settings
    // out of the comparison.
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_TRUE(boxTexts()[0].contains(path("gone"))) << boxTexts()[0].toStdString();
    EXPECT_EQ(w.currentFolder(), folder()) << "the browser stays where it was";
    EXPECT_TRUE(RadioEuc(w)->isChecked()) << "later start-up steps still ran";
    EXPECT_TRUE(Mask1(w)->isEnabled());
    EXPECT_TRUE(ListBox1(w)->isHidden());
}

TEST_F(WindowStart, StoredFontsAreAppliedAndWrittenBack)
{
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        regIO.WriteInteger("Editor Font Size", 14);
        regIO.WriteString("Editor Font Name", "Editor Face");
        regIO.WriteInteger("ListBox Font Size", 9);
        regIO.WriteString("ListBox Font Name", "List Face");
    }
    TForm1& w = openWindow();
    EXPECT_EQ(Memo1(w)->font().pointSize(), 14);
    // QFont::family returns the name that was asked for, not the face Qt found for it, so these
    // invented names need not be installed.
    EXPECT_EQ(Memo1(w)->font().family(), "Editor Face");
    // The list font has to reach three controls of different classes; the casts give the braced
    // list one common type.
    for (QWidget* listControl : {static_cast<QWidget*>(Edit1(w)), static_cast<QWidget*>(FileListBox1(w)),
                                 static_cast<QWidget*>(DirectoryListBox1(w))}) {
        EXPECT_EQ(listControl->font().pointSize(), 9) << listControl->metaObject()->className();
        EXPECT_EQ(listControl->font().family(), "List Face") << listControl->metaObject()->className();
    }
    closeWindow();

    TRegIO regIO(nullptr);
    pointAtSorafumiKey(regIO, "Option");
    EXPECT_EQ(regIO.ReadInteger("Editor Font Size"), 14);
    EXPECT_EQ(regIO.ReadString("Editor Font Name"), "Editor Face");
    EXPECT_EQ(regIO.ReadInteger("ListBox Font Size"), 9);
    EXPECT_EQ(regIO.ReadString("ListBox Font Name"), "List Face");
}

TEST_F(WindowStart, ChangedOptionsSurviveTheWindow)
{
    const QString other = makeFolder("other");
    TForm1& w = openShownWindow();
    RadioEuc(w)->click();
    WordWrap1(w)->trigger();
    EditE1(w)->trigger();
    ASSERT_TRUE(WordWrap1(w)->isChecked());
    ASSERT_TRUE(EditE1(w)->isChecked());
    ASSERT_FALSE(Memo1(w)->isReadOnly());
    // The folder is changed through the file list, and the window has to follow, because the next
    // start is expected to open in it.
    FileListBox1(w)->setDirectory(other);
    closeWindow();
    EXPECT_EQ(storedOption("Code"), "EUC");
    EXPECT_EQ(storedOption("View"), "WordWrap");

    TForm1& again = openWindow();
    EXPECT_TRUE(RadioEuc(again)->isChecked());
    EXPECT_TRUE(WordWrap1(again)->isChecked());
    EXPECT_EQ(Memo1(again)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(EditE1(again)->isChecked());
    EXPECT_FALSE(Memo1(again)->isReadOnly());
    EXPECT_EQ(again.currentFolder(), other);

    // The second leg switches the same options back. That covers writing the off states over
    // stored on states, which a single round trip from the defaults would not.
    RadioSjis(again)->click();
    WordWrap1(again)->trigger();
    EditE1(again)->trigger();
    closeWindow();
    EXPECT_EQ(storedOption("Code"), "Sift JIS");
    EXPECT_EQ(storedOption("View"), "No WordWrap");
    TForm1& third = openWindow();
    EXPECT_TRUE(RadioSjis(third)->isChecked());
    EXPECT_FALSE(WordWrap1(third)->isChecked());
    EXPECT_FALSE(EditE1(third)->isChecked());
    EXPECT_TRUE(Memo1(third)->isReadOnly());
}

// A stored face or folder longer than any the window can use is taken as
// missing: the designed face or the working folder stays, without a message,
// and that is what is written back. At the longest length taken, the stored
// text is used as before (a folder that long cannot be entered, which is
// said in a message box).
TEST_F(WindowStart, OverlongStoredFacesAndFoldersAreTakenAsMissing)
{
    // Stored names are bytes in the program's code page, so the designed face is converted before
    // it is compared with them.
    const std::string designFace = platform::toCodePage(QStringLiteral("ＭＳ Ｐゴシック"));
    const std::string workingFolder = platform::encodeFileName(folder()).toStdString();
    // Builds a path of exactly the given number of bytes below the working folder. A slash goes in
    // whenever the length reaches a multiple of 200, so a single name has at most 199 bytes, less
    // than the 255 Linux file systems commonly allow, and the total length is what counts. A
    // working folder already longer than the request is returned with its slash, and the size
    // check in the loop stops the test.
    const auto folderOf = [&](std::size_t bytes) {
        std::string path = workingFolder + "/";
        while (path.size() < bytes)
            path += path.size() % 200 == 0 ? '/' : 'd';
        return path;
    };
    // Each limit is tried from both sides, at the last length taken and one byte more; the two
    // rows of 65536 bytes are far beyond either limit.
    const struct {
        const char* name;
        std::size_t bytes;
        bool taken;
    } cases[] = {
        {"Editor Font Name", kMaxFaceNameBytes, true},  {"Editor Font Name", kMaxFaceNameBytes + 1, false},
        {"ListBox Font Name", kMaxFaceNameBytes, true}, {"ListBox Font Name", kMaxFaceNameBytes + 1, false},
        {"Open Dir", kMaxFolderBytes, true},            {"Open Dir", kMaxFolderBytes + 1, false},
        {"Editor Font Name", 1 << 16, false},           {"Open Dir", 1 << 16, false},
    };
    for (const auto& c : cases) {
        const bool isFolder = std::string(c.name) == "Open Dir";
        const std::string stored = isFolder ? folderOf(c.bytes) : std::string(c.bytes, 'F');
        ASSERT_EQ(stored.size(), c.bytes);
        storeOption(c.name, stored);
        // Boxes add up over the whole test, so a round looks at the increase and not at the total.
        const std::size_t boxesBefore = boxes().size();
        TForm1& w = openWindow();
        // The editor's face is read from Memo1; the list face is read from Edit1, one of the
        // controls that share it.
        const QWidget* fontHolder = std::string(c.name) == "Editor Font Name" ? static_cast<QWidget*>(Memo1(w)) : Edit1(w);
        const std::string shown = isFolder ? platform::encodeFileName(w.currentFolder()).toStdString()
                                           : platform::toCodePage(fontHolder->font().family());
        closeWindow();
        // For a folder both outcomes end in the working folder: one too long is ignored, and one
        // of the longest length is tried and cannot be entered. The message box alone tells them
        // apart, which is why the count below is 1 just for a folder that was taken.
        const std::string expected = isFolder ? workingFolder : c.taken ? stored : designFace;
        const std::string label = std::string(c.name) + ", " + std::to_string(c.bytes) + " bytes";
        EXPECT_EQ(shown, expected) << label;
        EXPECT_EQ(storedOption(c.name), expected) << label;
        EXPECT_EQ(boxes().size() - boxesBefore, isFolder && c.taken ? 1u : 0u) << label;
        // The closing window has written this option back; storing over it keeps one round's value
        // from reaching the next, which may test another option.
        storeOption(c.name, "");
    }
}

// The faces resolve alike on every start: the first (nothing stored), and
// the later ones that apply the stored face names.
TEST_F(WindowStart, FacesAreTheSameOnEveryStart)
{
    // QFontInfo gives the face Qt really uses, where the font itself would repeat the requested
    // name. The comparison is therefore about what appears on the screen.
    const auto faces = [](TForm1& w) {
        return QStringList{QFontInfo(Memo1(w)->font()).family(), QFontInfo(Edit1(w)->font()).family(),
                           QFontInfo(FileListBox1(w)->font()).family()};
    };
    const QStringList first = faces(openWindow());
    closeWindow();
    // Makes sure that the next start really takes the other path: the first close must have stored
    // the designed name, or the second window would just repeat the first.
    ASSERT_EQ(storedOption("Editor Font Name"), platform::toCodePage(QStringLiteral("ＭＳ Ｐゴシック")));
    const QStringList second = faces(openWindow());
    closeWindow();
    const QStringList third = faces(openWindow());
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);
    EXPECT_EQ(first[0], "IPAPGothic") << "the first Japanese face stands in for the designed one";
}

// The window icon is the one the desktop shows for the program, in each of
// the sizes installed for it.
TEST(SorafumiIcon, ComesInEveryInstalledSize)
{
    EXPECT_EQ(programIconSizes(QStringLiteral("sorafumi")), kInstalledIconSizes);
}

// Qt adds an application display name to every window title on X11
// ("a.eml  (Oliginal) — Sorafumi"); the programs set none, so every title
// is exactly the text the window gives.
TEST_F(WindowStart, TitlesGetNothingAppended)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow(file);
    EXPECT_EQ(w.windowTitle(), "Sorafumi");
    // Qt answers with the application name when no display name was set, so equality shows that
    // none was.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

// Every item of the main menu and of the editor's pop-up menu, in the order
// each menu shows it, under its designed name; "-" is a separator.
TEST_F(WindowStart, MenusHoldTheirItemsInTheDesignedOrder)
{
    // One expected entry. A separator has "-" as its text, and its name may be empty; shortcut and
    // checkable may be left out, which means none and false.
    struct Item {
        const char* name;
        QString text;
        QKeySequence shortcut = {};
        bool checkable = false;
    };
    const struct {
        const char* menu;
        std::vector<Item> items;
    } menus[] = {
        {"FileF1",
         {{"SaveS1", "保存(&S)...", QKeySequence(Qt::CTRL | Qt::Key_S)},
          {"N0", "-"},
          {"Print1", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)},
          {"PrinterSetup1", "ﾌﾟﾘﾝﾀの設定(&R)..."},
          {"N3", "-"},
          {"ExitX1", "終了(&X)"}}},
        {"View1", {{"Oliginal2", "ｵﾘｼﾞﾅﾙ"}, {"Text2", "変換後ﾃｷｽﾄ"}}},
        {"OptionO1",
         {{"FontF2", "ﾌｫﾝﾄ(&F)..."},
          {"Mask1", "拡張子(&M)"},
          {"N4", "-"},
          {"EditE1", "ﾃｷｽﾄ修正(&R)", {}, true},
          {"N5", "-"},
          {"WordWrap1", "右端で折り返す(&W)", {}, true},
          {"", "-"},
          {"MimeDecode1", "MIMEﾃﾞｺｰﾄﾞ(&D)", {}, true}}},
        {"FontF2", {{"EditerFontE1", "ｴﾃﾞｨﾀ(&E)..."}, {"FontF1", "ﾌｧｲﾙﾘｽﾄ(&L)..."}}},
        {"HelpH1", {{"AboutA1", "Sorafumiについて(&A)..."}}},
        {"PopupMenu1",
         {{"Oliginal1", "ｵﾘｼﾞﾅﾙ"},
          {"Text1", "変換後ﾃｷｽﾄ"},
          {"N2", "-"},
          {"Save1", "保存"},
          {"ToClipBord1", "ｺﾋﾟｰ"},
          {"N6", "-"},
          {"K1", "右端で折り返す"}}},
    };
    TForm1& w = openWindow();
    for (const auto& m : menus) {
        const QList<QAction*> actions = form1_controls::named<QMenu>(w, m.menu)->actions();
        // Has to be fatal: the loop indexes the menu's actions by the table's positions, and a
        // shorter menu would be read past its end.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(m.items.size())) << m.menu;
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            const QAction& action = *actions[static_cast<qsizetype>(i)];
            const Item& item = m.items[i];
            // An entry that opens a submenu is known by the name of that submenu, not of its
            // action. So "FontF2" appears as an entry of "OptionO1" and again as a menu with a row
            // of its own.
            const QString name = action.menu() ? action.menu()->objectName() : action.objectName();
            EXPECT_EQ(name, item.name) << m.menu << " " << i;
            EXPECT_EQ(action.isSeparator(), item.text == "-") << item.name;
            // A separator's own text is not compared, since "-" is this table's mark for it and
            // not something the action has to carry.
            if (!action.isSeparator()) {
                EXPECT_EQ(action.text(), item.text) << item.name;
            }
            EXPECT_EQ(action.shortcut(), item.shortcut) << item.name;
            EXPECT_EQ(action.isCheckable(), item.checkable) << item.name;
        }
    }

    const QList<QAction*> bar = w.menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0]->menu(), FileF1(w));
    EXPECT_EQ(bar[1]->menu(), View1(w));
    EXPECT_EQ(bar[2]->menu(), OptionO1(w));
    EXPECT_EQ(bar[3]->menu(), HelpH1(w));
    // The fifth entry is a plain action without a menu, and it stays hidden.
    EXPECT_EQ(bar[4], View0(w));
    EXPECT_FALSE(View0(w)->isVisible());
    EXPECT_EQ(View0(w)->text(), "") << "no view asked for yet";
}

TEST_F(WindowStart, CommandLineFileIsDecodedInListView)
{
    const QString mail = makeFolder("mail");
    const QString file = makeFile("mail/a.eml", kJisMail);
    // The stored folder exists but is not the file's, so the start has to leave it for "mail"; if
    // the two were the same, the checks on the folder and on Print would show nothing.
    storeOption("Open Dir", platform::encodeFileName(makeFolder("elsewhere")).toStdString());
    TForm1& w = openShownWindow(file);
    QApplication::processEvents();

    EXPECT_TRUE(w.inListView());
    EXPECT_TRUE(FileListBox1(w)->isHidden());
    EXPECT_TRUE(MaskPanel(w)->isHidden());
    EXPECT_EQ(ListBox1(w)->names(), QStringList{"a.eml"});
    EXPECT_EQ(Edit1(w)->text(), "a.eml");
    EXPECT_EQ(w.currentFolder(), mail);
    EXPECT_EQ(editorText(), kJisMailText) << "showing the window keeps the decoded text";
    EXPECT_TRUE(viewItemsEnabled());
    EXPECT_FALSE(PrintB1(w)->isEnabled()) << "the move to the file's folder disabled Print";
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(viewTemporaryFileExists());
}

TEST_F(WindowStart, CommandLineFileInTheStoredFolderKeepsTheStoredCode)
{
    // The file lies in folder(), where the browser starts when no folder is stored, so opening it
    // calls for no move. Each of the two characters takes two bytes.
    const QString file = makeFile("b.txt", "\xA4\xB3\xA4\xF3");  // こん in EUC-JP
    storeOption("Code", "EUC");
    TForm1& w = openWindow(file);
    EXPECT_TRUE(RadioEuc(w)->isChecked());
    EXPECT_EQ(editorText(), "こん");
}

TEST_F(WindowStart, MissingCommandLineFileIsNamedAndReported)
{
    // The folder is made so that the file alone is missing. That gives one message; the next test,
    // where the folder is missing too, gives two.
    makeFolder("mail");
    TForm1& w = openWindow(path("mail/gone.eml"));
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "ファイルを指定してください。");
    // The name is listed and put in the edit box although the file could not be read; just the
    // editor stays empty.
    EXPECT_EQ(ListBox1(w)->names(), QStringList{"gone.eml"});
    EXPECT_EQ(Edit1(w)->text(), "gone.eml");
    EXPECT_TRUE(w.inListView());
    EXPECT_EQ(editorText(), "");
}

TEST_F(WindowStart, CommandLineFileInAMissingFolder)
{
    TForm1& w = openWindow(path("nowhere/a.eml"));
    const auto texts = boxTexts();
    // The order is part of the check: first the folder that cannot be entered, then the file. The
    // failed move does not end the opening, so the file's name still reaches the edit box.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains(path("nowhere"))) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "ファイルを指定してください。");
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(Edit1(w)->text(), "a.eml");
}

TEST_F(WindowStart, WindowPlacementIsStoredAndRestored)
{
    TForm1& w = openShownWindow();
    w.setGeometry(60, 70, 640, 500);
    closeWindow();
    TForm1& again = openWindow();
    // Compares the size and leaves the position 60, 70 out. The window is not shown here, so the
    // size must have been restored when it was created.
    EXPECT_EQ(again.normalGeometry().size(), QSize(640, 500));
}

TEST_F(WindowStart, CommandLineFileWithAShiftJisName)
{
    // The bytes 82 A0 are one character in Shift JIS and are not valid UTF-8. The escape ends at
    // the dot, which is no hex digit; a letter from a to f in its place would be read as part of
    // the number.
    const QString file = makeFile("\x82\xA0.eml", kJisMail);
    TForm1& w = openWindow(file);
    // Turning the shown name back into bytes must give the file's real name, or the file could not
    // be found again through it.
    EXPECT_EQ(platform::encodeFileName(Edit1(w)->text()), QByteArray("\x82\xA0.eml"));
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(boxes().empty());
}

// Something other than a store in the store's place: the window starts with
// its defaults, says nothing, and leaves the thing as it is at the end.
class WindowStartWithoutStore : public WindowTest, public ::testing::WithParamInterface<StoreShape> {};

TEST_P(WindowStartWithoutStore, TheDefaultsAreUsedAndNothingIsMadeOrChanged)
{
    makeStoreShape(configHome_, GetParam());
    // Listed after the shape is in place and before the window opens, so a difference at the end
    // can come from the window alone. The second listing waits for closeWindow, because options
    // are written then.
    const std::vector<std::string> before = treeListing(configHome_.folder());
    TForm1& w = openWindow();
    EXPECT_TRUE(RadioAuto(w)->isChecked());
    EXPECT_FALSE(WordWrap1(w)->isChecked());
    EXPECT_TRUE(Memo1(w)->isReadOnly());
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(MaskCombo1(w)->count(), 5);
    closeWindow();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(treeListing(configHome_.folder()), before);
}

// Runs the test once per shape, with the shape's name in the test's name. GoogleTest accepts ASCII
// letters, digits and underscores there and wants the names to differ, so a new shape needs a name
// that fits.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowStartWithoutStore, ::testing::ValuesIn(kStoreShapes),
                         [](const auto& generated) { return std::string(storeShapeName(generated.param)); });

}  // namespace
