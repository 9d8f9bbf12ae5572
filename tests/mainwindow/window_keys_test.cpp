// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The keys of the main window: in the window and its command controls,
// number keys and Enter pick an input code and decode the current file, 6
// shows the stored file, 7 saves, x closes; in the editor, the save-name
// field and the other buttons they are only typing.

#include "window_fixture.h"

#include "mainwindow/browser/tdrivecombobox.h"

#include <algorithm>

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
        clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "a.eml"));
        EXPECT_EQ(Edit1(w)->text(), "a.eml");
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
        Memo1(w)->clear();
        PrintB1(w)->setEnabled(false);
    }

    // How often the save command has run: with an empty editor it says
    // that there is nothing to save, with a text it asks for a file name.
    std::size_t savesRun() const
    {
        const auto texts = boxTexts();
        return prompter_.saveDialogs().size() +
               static_cast<std::size_t>(std::count(texts.begin(), texts.end(), QStringLiteral("保存するデータがありません。")));
    }

    static std::vector<std::pair<const char*, QWidget*>> listedControls(TForm1& w)
    {
        return {{"SJISB", SJISB(w)},           {"EUCB", EUCB(w)},
                {"JISB", JISB(w)},             {"AutoB", AutoB(w)},
                {"SaveButton1", SaveButton1(w)}, {"Edit1", Edit1(w)},
                {"DriveComboBox1", DriveComboBox1(w)}, {"DirectoryListBox1", DirectoryListBox1(w)},
                {"FileListBox1", FileListBox1(w)}, {"ListBox1", ListBox1(w)},
                {"MaskCombo1", MaskCombo1(w)}};
    }
};

TEST_F(WindowKeys, NumberKeysPickTheCodeAndDecodeInEveryCommandControl)
{
    const struct {
        char key;
        QRadioButton* (*checked)(const TForm1&);
        QString text;
    } keys[] = {
        {'1', &RadioSjis, kAsSjis},
        {'2', &RadioJis, kAsJis},
        {'3', &RadioEuc, QString()},
        {'4', &RadioAuto, kAsJis},
    };
    TForm1& w = withFileSelected();
    for (const auto& [name, control] : listedControls(w)) {
        if (control == ListBox1(w))
            continue;  // hidden in folder view; see the list view case
        for (const auto& k : keys) {
            resetTo(w, k.checked == &RadioEuc ? RadioAuto(w) : RadioEuc(w));
            type(control, QLatin1Char(k.key));
            EXPECT_TRUE(k.checked(w)->isChecked()) << name << " " << k.key;
            if (!k.text.isNull()) {
                EXPECT_EQ(editorText(), k.text) << name << " " << k.key;
            }
            EXPECT_FALSE(PrintB1(w)->isEnabled()) << name << " " << k.key << ": the Print button is left as it was";
        }
    }
    resetTo(w, RadioEuc(w));
    typeInWindow(w, '2');
    EXPECT_TRUE(RadioJis(w)->isChecked()) << "the window itself";
    EXPECT_EQ(editorText(), kAsJis);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowKeys, EnterDecodesAsAuto)
{
    TForm1& w = withFileSelected();
    for (QWidget* control : {static_cast<QWidget*>(SJISB(w)), static_cast<QWidget*>(FileListBox1(w))}) {
        resetTo(w, RadioSjis(w));
        typeEnter(control);
        EXPECT_TRUE(RadioAuto(w)->isChecked());
        EXPECT_EQ(editorText(), kAsJis);
    }
}

TEST_F(WindowKeys, KeysAreOnlyTypingOutsideTheCommandControls)
{
    TForm1& w = withFileSelected();
    QWidget* const others[] = {Memo1(w), ExitFileName(w), RadioSjis(w), RadioEuc(w), RadioAuto(w),
                               PrintB1(w), ExitButton(w), AutoDecSave(w)};
    for (QWidget* control : others) {
        resetTo(w, RadioEuc(w));
        type(control, '2');
        EXPECT_TRUE(RadioEuc(w)->isChecked()) << control->metaObject()->className();
        EXPECT_EQ(editorText(), "") << control->metaObject()->className();
        type(control, 'x');
        EXPECT_TRUE(w.isVisible()) << control->metaObject()->className();
    }
    EXPECT_EQ(ExitFileName(w)->text(), "Dec2x") << "the save-name field took the keys as text";
}

TEST_F(WindowKeys, KeysWithoutACommand)
{
    TForm1& w = withFileSelected();
    for (char key : {'5', '8', '9', '0', 'X', 'a'}) {
        resetTo(w, RadioEuc(w));
        type(SJISB(w), QLatin1Char(key));
        EXPECT_TRUE(RadioEuc(w)->isChecked()) << key;
        EXPECT_EQ(editorText(), "") << key;
        EXPECT_TRUE(w.isVisible()) << key;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowKeys, NoCurrentFileNoCommandAndNoMessage)
{
    makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow();
    for (char key : {'1', '2', '6', '7'}) {
        resetTo(w, RadioEuc(w));
        type(FileListBox1(w), QLatin1Char(key));
        EXPECT_TRUE(RadioEuc(w)->isChecked()) << key;
    }
    EXPECT_EQ(savesRun(), 0u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowKeys, SixShowsTheStoredFileAndSevenSaves)
{
    TForm1& w = withFileSelected();
    type(SJISB(w), '7');
    EXPECT_EQ(savesRun(), 1u);
    type(MaskCombo1(w), '7');
    EXPECT_EQ(savesRun(), 2u);

    const bool opened = runModal(
        orgForm_, [&] { type(DirectoryListBox1(w), '6'); }, [] {}, [this] { orgForm_.reject(); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(View0(w)->text(), "Oliginal");
}

TEST_F(WindowKeys, NumberKeyInListViewDecodesTheClickedName)
{
    const QString file = makeFile("b.eml", kJisMail);
    makeFile("a.eml", "plain");
    TForm1& w = openShownWindow();
    clickRow(*FileListBox1(w), rowOf(*FileListBox1(w), "a.eml"));
    w.HandleDroppedFiles({file});
    clickRow(*ListBox1(w), 0);
    resetTo(w, RadioAuto(w));
    type(ListBox1(w), '1');
    EXPECT_TRUE(RadioSjis(w)->isChecked());
    EXPECT_EQ(editorText(), kAsSjis);
}

TEST_F(WindowKeys, XInTheDriveBoxClosesTheWindowWhichWritesItsSettings)
{
    TForm1& w = withFileSelected();
    RadioJis(w)->setChecked(true);
    type(DriveComboBox1(w), 'x');
    EXPECT_FALSE(w.isVisible());
    closeWindow();
    EXPECT_EQ(storedOption("Code"), settingFromInputCode(InputCode::Jis));
}

// Alt+X reaches the button through Qt's shortcut map, which the offscreen
// platform does not feed from simulated keys; the sequence is checked.
TEST_F(WindowKeys, MenuAndButtonShortcuts)
{
    TForm1& w = openShownWindow();
    EXPECT_EQ(ExitButton(w)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    EXPECT_EQ(SaveS1(w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Print1(w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    ExitButton(w)->click();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
