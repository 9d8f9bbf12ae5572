// Start and end of the main window: the options it restores when it is
// created, what it writes back when it is destroyed, and a file named on the
// command line.

#include "support/program_icon_sizes.h"
#include "window_fixture.h"

#include "support/store_shapes.h"

#include <QFontInfo>

namespace {

using namespace window_test;

class WindowStart : public WindowTest {};

TEST_F(WindowStart, WithoutStoredSettingsTheWindowHasItsDefaults)
{
    TForm1& w = openWindow();
    EXPECT_TRUE(w.RadioAuto->isChecked());
    EXPECT_FALSE(w.RadioSjis->isChecked());
    EXPECT_FALSE(w.EditE1->isChecked());
    EXPECT_TRUE(w.Memo1->isReadOnly());
    EXPECT_FALSE(w.WordWrap1->isChecked());
    EXPECT_EQ(w.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(w.inListView());
    EXPECT_TRUE(w.ListBox1->isHidden());
    EXPECT_FALSE(w.FileListBox1->isHidden());
    EXPECT_EQ(w.Edit1->text(), "*.*");
    EXPECT_FALSE(viewItemsEnabled());
    EXPECT_TRUE(w.Mask1->isEnabled());
    EXPECT_TRUE(w.PrintB1->isEnabled());
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(w.MaskCombo1->count(), 5) << "the designed filter list until filters are stored";
    EXPECT_TRUE(boxes().empty());

    closeWindow();
    EXPECT_EQ(storedOption("Code"), "Auto");
    EXPECT_EQ(storedOption("View"), "No WordWrap");
    EXPECT_EQ(storedOption("Open Dir"), platform::encodeFileName(folder()).toStdString());
    TRegIO regIO(nullptr);
    pointAtSorafumiKey(regIO, "Option");
    EXPECT_EQ(regIO.ReadInteger("Editor Font Size"), 0);
    EXPECT_EQ(regIO.ReadInteger("ListBox Font Size"), 0);
    EXPECT_FALSE(regIO.ReadBool("Read Only"));

    TForm1& again = openWindow();
    EXPECT_TRUE(again.RadioAuto->isChecked());
    EXPECT_FALSE(again.EditE1->isChecked());
    EXPECT_TRUE(again.Memo1->isReadOnly());
    EXPECT_FALSE(again.WordWrap1->isChecked());
    EXPECT_EQ(again.currentFolder(), folder());
    closeWindow();
    EXPECT_EQ(storedOption("Code"), "Auto");
    EXPECT_EQ(regIO.ReadInteger("Editor Font Size"), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowStart, StoredCodeChecksItsButtonExactly)
{
    const struct {
        const char* stored;
        QRadioButton* TForm1::*button;
    } cases[] = {
        {"Sift JIS", &TForm1::RadioSjis}, {"SJIS", &TForm1::RadioSjis}, {"sjis", &TForm1::RadioAuto},
        {"EUC", &TForm1::RadioEuc},       {"JIS", &TForm1::RadioJis},   {"jis", &TForm1::RadioAuto},
        {"Auto", &TForm1::RadioAuto},     {"", &TForm1::RadioAuto},
    };
    for (const auto& c : cases) {
        storeOption("Code", c.stored);
        TForm1& w = openWindow();
        EXPECT_TRUE((w.*c.button)->isChecked()) << c.stored;
        closeWindow();
    }
}

TEST_F(WindowStart, StoredViewAndEditMode)
{
    storeOption("View", "WordWrap");
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        regIO.WriteBool("Read Only", true);
    }
    TForm1& w = openWindow();
    EXPECT_TRUE(w.WordWrap1->isChecked());
    EXPECT_EQ(w.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(w.EditE1->isChecked());
    EXPECT_FALSE(w.Memo1->isReadOnly());
    closeWindow();

    storeOption("View", "wordwrap");
    TForm1& lower = openWindow();
    EXPECT_FALSE(lower.WordWrap1->isChecked());
    EXPECT_EQ(lower.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(WindowStart, StoredFolderMovesTheBrowser)
{
    const QString mail = makeFolder("mail");
    makeFile("mail/b.eml", kJisMail);
    storeOption("Open Dir", platform::encodeFileName(mail).toStdString());
    TForm1& w = openWindow();
    EXPECT_EQ(w.currentFolder(), mail);
    EXPECT_EQ(w.FileListBox1->directory(), mail);
    EXPECT_EQ(itemTexts(*w.FileListBox1), QStringList{"b.eml"});
    EXPECT_TRUE(w.PrintB1->isEnabled()) << "start-up enables Print again after the move";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowStart, StoredFolderThatIsGoneIsReportedAndStartGoesOn)
{
    storeOption("Open Dir", platform::encodeFileName(path("gone")).toStdString());
    storeOption("Code", "EUC");
    TForm1& w = openWindow();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_TRUE(boxTexts()[0].contains(path("gone"))) << boxTexts()[0].toStdString();
    EXPECT_EQ(w.currentFolder(), folder()) << "the browser stays where it was";
    EXPECT_TRUE(w.RadioEuc->isChecked()) << "later start-up steps still ran";
    EXPECT_TRUE(w.Mask1->isEnabled());
    EXPECT_TRUE(w.ListBox1->isHidden());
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
    EXPECT_EQ(w.Memo1->font().pointSize(), 14);
    EXPECT_EQ(w.Memo1->font().family(), "Editor Face");
    for (QWidget* listControl : {static_cast<QWidget*>(w.Edit1), static_cast<QWidget*>(w.FileListBox1),
                                 static_cast<QWidget*>(w.DirectoryListBox1)}) {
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
    w.RadioEuc->click();
    w.WordWrap1->trigger();
    w.EditE1->trigger();
    ASSERT_TRUE(w.WordWrap1->isChecked());
    ASSERT_TRUE(w.EditE1->isChecked());
    ASSERT_FALSE(w.Memo1->isReadOnly());
    w.FileListBox1->setDirectory(other);
    closeWindow();
    EXPECT_EQ(storedOption("Code"), "EUC");
    EXPECT_EQ(storedOption("View"), "WordWrap");

    TForm1& again = openWindow();
    EXPECT_TRUE(again.RadioEuc->isChecked());
    EXPECT_TRUE(again.WordWrap1->isChecked());
    EXPECT_EQ(again.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(again.EditE1->isChecked());
    EXPECT_FALSE(again.Memo1->isReadOnly());
    EXPECT_EQ(again.currentFolder(), other);

    again.RadioSjis->click();
    again.WordWrap1->trigger();
    again.EditE1->trigger();
    closeWindow();
    EXPECT_EQ(storedOption("Code"), "Sift JIS");
    EXPECT_EQ(storedOption("View"), "No WordWrap");
    TForm1& third = openWindow();
    EXPECT_TRUE(third.RadioSjis->isChecked());
    EXPECT_FALSE(third.WordWrap1->isChecked());
    EXPECT_FALSE(third.EditE1->isChecked());
    EXPECT_TRUE(third.Memo1->isReadOnly());
}

// A stored face or folder longer than any the window can use is taken as
// missing: the designed face or the working folder stays, without a message,
// and that is what is written back. At the longest length taken, the stored
// text is used as before (a folder that long cannot be entered, which is
// said in a message box).
TEST_F(WindowStart, OverlongStoredFacesAndFoldersAreTakenAsMissing)
{
    const std::string designFace = platform::toCodePage(QStringLiteral("ＭＳ Ｐゴシック"));
    const std::string workingFolder = platform::encodeFileName(folder()).toStdString();
    const auto folderOf = [&](std::size_t bytes) {
        std::string path = workingFolder + "/";
        while (path.size() < bytes)
            path += path.size() % 200 == 0 ? '/' : 'd';
        return path;
    };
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
        const std::size_t boxesBefore = boxes().size();
        TForm1& w = openWindow();
        const QWidget* fontHolder = std::string(c.name) == "Editor Font Name" ? static_cast<QWidget*>(w.Memo1) : w.Edit1;
        const std::string shown = isFolder ? platform::encodeFileName(w.currentFolder()).toStdString()
                                           : platform::toCodePage(fontHolder->font().family());
        closeWindow();
        const std::string expected = isFolder ? workingFolder : c.taken ? stored : designFace;
        const std::string label = std::string(c.name) + ", " + std::to_string(c.bytes) + " bytes";
        EXPECT_EQ(shown, expected) << label;
        EXPECT_EQ(storedOption(c.name), expected) << label;
        EXPECT_EQ(boxes().size() - boxesBefore, isFolder && c.taken ? 1u : 0u) << label;
        storeOption(c.name, "");
    }
}

// The faces resolve alike on every start: the first (nothing stored), and
// the later ones that apply the stored face names.
TEST_F(WindowStart, FacesAreTheSameOnEveryStart)
{
    const auto faces = [](TForm1& w) {
        return QStringList{QFontInfo(w.Memo1->font()).family(), QFontInfo(w.Edit1->font()).family(),
                           QFontInfo(w.FileListBox1->font()).family()};
    };
    const QStringList first = faces(openWindow());
    closeWindow();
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
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(WindowStart, CommandLineFileIsDecodedInListView)
{
    const QString mail = makeFolder("mail");
    const QString file = makeFile("mail/a.eml", kJisMail);
    storeOption("Open Dir", platform::encodeFileName(makeFolder("elsewhere")).toStdString());
    TForm1& w = openShownWindow(file);
    QApplication::processEvents();

    EXPECT_TRUE(w.inListView());
    EXPECT_TRUE(w.FileListBox1->isHidden());
    EXPECT_TRUE(w.MaskPanel->isHidden());
    EXPECT_EQ(w.ListBox1->names(), QStringList{"a.eml"});
    EXPECT_EQ(w.Edit1->text(), "a.eml");
    EXPECT_EQ(w.currentFolder(), mail);
    EXPECT_EQ(editorText(), kJisMailText) << "showing the window keeps the decoded text";
    EXPECT_TRUE(viewItemsEnabled());
    EXPECT_FALSE(w.PrintB1->isEnabled()) << "the move to the file's folder disabled Print";
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(viewTemporaryFileExists());
}

TEST_F(WindowStart, CommandLineFileInTheStoredFolderKeepsTheStoredCode)
{
    const QString file = makeFile("b.txt", "\xA4\xB3\xA4\xF3");  // こん in EUC-JP
    storeOption("Code", "EUC");
    TForm1& w = openWindow(file);
    EXPECT_TRUE(w.RadioEuc->isChecked());
    EXPECT_EQ(editorText(), "こん");
}

TEST_F(WindowStart, MissingCommandLineFileIsNamedAndReported)
{
    makeFolder("mail");
    TForm1& w = openWindow(path("mail/gone.eml"));
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "ファイルを指定してください。");
    EXPECT_EQ(w.ListBox1->names(), QStringList{"gone.eml"});
    EXPECT_EQ(w.Edit1->text(), "gone.eml");
    EXPECT_TRUE(w.inListView());
    EXPECT_EQ(editorText(), "");
}

TEST_F(WindowStart, CommandLineFileInAMissingFolder)
{
    TForm1& w = openWindow(path("nowhere/a.eml"));
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains(path("nowhere"))) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "ファイルを指定してください。");
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(w.Edit1->text(), "a.eml");
}

TEST_F(WindowStart, WindowPlacementIsStoredAndRestored)
{
    TForm1& w = openShownWindow();
    w.setGeometry(60, 70, 640, 500);
    closeWindow();
    TForm1& again = openWindow();
    EXPECT_EQ(again.normalGeometry().size(), QSize(640, 500));
}

TEST_F(WindowStart, CommandLineFileWithAShiftJisName)
{
    const QString file = makeFile("\x82\xA0.eml", kJisMail);
    TForm1& w = openWindow(file);
    EXPECT_EQ(platform::encodeFileName(w.Edit1->text()), QByteArray("\x82\xA0.eml"));
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(boxes().empty());
}

// Something other than a store in the store's place: the window starts with
// its defaults, says nothing, and leaves the thing as it is at the end.
class WindowStartWithoutStore : public WindowTest, public ::testing::WithParamInterface<StoreShape> {};

TEST_P(WindowStartWithoutStore, TheDefaultsAreUsedAndNothingIsMadeOrChanged)
{
    makeStoreShape(configHome_, GetParam());
    const std::vector<std::string> before = treeListing(configHome_.folder());
    TForm1& w = openWindow();
    EXPECT_TRUE(w.RadioAuto->isChecked());
    EXPECT_FALSE(w.WordWrap1->isChecked());
    EXPECT_TRUE(w.Memo1->isReadOnly());
    EXPECT_EQ(w.currentFolder(), folder());
    EXPECT_EQ(w.MaskCombo1->count(), 5);
    closeWindow();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(treeListing(configHome_.folder()), before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowStartWithoutStore, ::testing::ValuesIn(kStoreShapes),
                         [](const auto& generated) { return std::string(storeShapeName(generated.param)); });

}  // namespace
