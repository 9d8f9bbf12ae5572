// The keys of the main window: in the window and its command controls,
// number keys and Enter pick an input code and decode the current file, 6
// shows the stored file, 7 saves, x closes; in the editor, the save-name
// field and the other buttons they are only typing.

#include "window_fixture.h"

#include "mainwindow/browser/tdrivecombobox.h"

namespace {

using namespace window_test;

// A mail that decodes differently as JIS and as Shift JIS.
const QString kAsJis = kJisMailText;
const QString kAsSjis = QStringLiteral("Subject: t\n\n$3$s$K$A$O");

class WindowKeys : public WindowTest {
protected:
    // A shown window in folder view with a.eml selected in the file list.
    TForm1& withFileSelected()
    {
        makeFile("a.eml", kJisMail);
        TForm1& w = openShownWindow();
        clickRow(*w.FileListBox1, rowOf(*w.FileListBox1, "a.eml"));
        EXPECT_EQ(w.Edit1->text(), "a.eml");
        return w;
    }

    // Types `key` in `control`, which has the focus, as the user would.
    static void type(QWidget* control, QChar key)
    {
        control->setFocus();
        QTest::keyClick(control, key.toLatin1());
    }
    static void typeEnter(QWidget* control)
    {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
    }
    // The window itself, with none of its controls focused.
    static void typeInWindow(TForm1& w, QChar key)
    {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QTest::keyClick(&w, key.toLatin1());
    }

    void resetTo(TForm1& w, QRadioButton* radio)
    {
        radio->setChecked(true);
        w.Memo1->clear();
        w.PrintB1->setEnabled(false);
    }

    static std::vector<std::pair<const char*, QWidget*>> listedControls(TForm1& w)
    {
        return {{"SJISB", w.SJISB},           {"EUCB", w.EUCB},
                {"JISB", w.JISB},             {"AutoB", w.AutoB},
                {"SaveButton1", w.SaveButton1}, {"Edit1", w.Edit1},
                {"DriveComboBox1", w.DriveComboBox1}, {"DirectoryListBox1", w.DirectoryListBox1},
                {"FileListBox1", w.FileListBox1}, {"ListBox1", w.ListBox1},
                {"MaskCombo1", w.MaskCombo1}};
    }
};

TEST_F(WindowKeys, NumberKeysPickTheCodeAndDecodeInEveryCommandControl)
{
    const struct {
        char key;
        QRadioButton* TForm1::*checked;
        QString text;
    } keys[] = {
        {'1', &TForm1::RadioSjis, kAsSjis},
        {'2', &TForm1::RadioJis, kAsJis},
        {'3', &TForm1::RadioEuc, QString()},
        {'4', &TForm1::RadioAuto, kAsJis},
    };
    TForm1& w = withFileSelected();
    for (const auto& [name, control] : listedControls(w)) {
        if (control == w.ListBox1)
            continue;  // hidden in folder view; see the list view case
        for (const auto& k : keys) {
            resetTo(w, k.checked == &TForm1::RadioEuc ? w.RadioAuto : w.RadioEuc);
            type(control, QLatin1Char(k.key));
            EXPECT_TRUE((w.*k.checked)->isChecked()) << name << " " << k.key;
            if (!k.text.isNull()) {
                EXPECT_EQ(editorText(), k.text) << name << " " << k.key;
            }
            EXPECT_FALSE(w.PrintB1->isEnabled()) << name << " " << k.key << ": the Print button is left as it was";
        }
    }
    resetTo(w, w.RadioEuc);
    typeInWindow(w, '2');
    EXPECT_TRUE(w.RadioJis->isChecked()) << "the window itself";
    EXPECT_EQ(editorText(), kAsJis);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowKeys, EnterDecodesAsAuto)
{
    TForm1& w = withFileSelected();
    for (QWidget* control : {static_cast<QWidget*>(w.SJISB), static_cast<QWidget*>(w.FileListBox1)}) {
        resetTo(w, w.RadioSjis);
        typeEnter(control);
        EXPECT_TRUE(w.RadioAuto->isChecked());
        EXPECT_EQ(editorText(), kAsJis);
    }
}

TEST_F(WindowKeys, KeysAreOnlyTypingOutsideTheCommandControls)
{
    TForm1& w = withFileSelected();
    QWidget* const others[] = {w.Memo1, w.ExitFileName, w.RadioSjis, w.RadioEuc, w.RadioAuto,
                               w.PrintB1, w.ExitButton, w.AutoDecSave};
    for (QWidget* control : others) {
        resetTo(w, w.RadioEuc);
        type(control, '2');
        EXPECT_TRUE(w.RadioEuc->isChecked()) << control->metaObject()->className();
        EXPECT_EQ(editorText(), "") << control->metaObject()->className();
        type(control, 'x');
        EXPECT_TRUE(w.isVisible()) << control->metaObject()->className();
    }
    EXPECT_EQ(w.ExitFileName->text(), "Dec2x") << "the save-name field took the keys as text";
}

TEST_F(WindowKeys, KeysWithoutACommand)
{
    TForm1& w = withFileSelected();
    for (char key : {'5', '8', '9', '0', 'X', 'a'}) {
        resetTo(w, w.RadioEuc);
        type(w.SJISB, QLatin1Char(key));
        EXPECT_TRUE(w.RadioEuc->isChecked()) << key;
        EXPECT_EQ(editorText(), "") << key;
        EXPECT_TRUE(w.isVisible()) << key;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowKeys, NoCurrentFileNoCommandAndNoMessage)
{
    makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow();
    int saves = 0;
    w.saveCommand = [&saves] { ++saves; };
    for (char key : {'1', '2', '6', '7'}) {
        resetTo(w, w.RadioEuc);
        type(w.FileListBox1, QLatin1Char(key));
        EXPECT_TRUE(w.RadioEuc->isChecked()) << key;
    }
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowKeys, SixShowsTheStoredFileAndSevenSaves)
{
    TForm1& w = withFileSelected();
    type(w.SJISB, '7');  // no save command yet: nothing happens
    int saves = 0;
    w.saveCommand = [&saves] { ++saves; };
    type(w.MaskCombo1, '7');
    EXPECT_EQ(saves, 1);

    const bool opened = runModal(
        orgForm_, [&] { type(w.DirectoryListBox1, '6'); }, [] {}, [this] { orgForm_.reject(); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(w.View0->text(), "Oliginal");
}

TEST_F(WindowKeys, NumberKeyInListViewDecodesTheClickedName)
{
    const QString file = makeFile("b.eml", kJisMail);
    makeFile("a.eml", "plain");
    TForm1& w = openShownWindow();
    clickRow(*w.FileListBox1, rowOf(*w.FileListBox1, "a.eml"));
    w.HandleDroppedFiles({file});
    clickRow(*w.ListBox1, 0);
    resetTo(w, w.RadioAuto);
    type(w.ListBox1, '1');
    EXPECT_TRUE(w.RadioSjis->isChecked());
    EXPECT_EQ(editorText(), kAsSjis);
}

TEST_F(WindowKeys, XInTheDriveBoxClosesTheWindowWhichWritesItsSettings)
{
    TForm1& w = withFileSelected();
    w.RadioJis->setChecked(true);
    type(w.DriveComboBox1, 'x');
    EXPECT_FALSE(w.isVisible());
    closeWindow();
    EXPECT_EQ(storedOption("Code"), settingFromInputCode(InputCode::Jis));
}

// Alt+X reaches the button through Qt's shortcut map, which the offscreen
// platform does not feed from simulated keys; the sequence is checked.
TEST_F(WindowKeys, MenuAndButtonShortcuts)
{
    TForm1& w = openShownWindow();
    EXPECT_EQ(w.ExitButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    EXPECT_EQ(w.SaveS1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.Print1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    w.ExitButton->click();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
