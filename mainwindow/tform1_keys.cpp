// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The keys of the main window: x closes it, number keys and Enter pick an
// input code and decode the current file, 6 shows the file as stored, 7
// saves. They work in the window and its command controls, never in the
// editor or the save-name field.

#include "mainwindow/tform1.h"

#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/key_press_relay.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The command code of a key: 1 to 4 input codes, 6 the stored file, 7 save;
// 0 for a key without a command.
int commandCodeOf(QChar key)
{
    switch (key.unicode()) {
    case '\r': return 4;
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    case '4': return 4;
    case '6': return 6;
    case '7': return 7;
    default: return 0;
    }
}

}  // namespace

void TForm1::installKeyCommands()
{
    auto* keys = new KeyPressRelay(this);
    QWidget* const controls[] = {SJISB, EUCB, JISB, AutoB, SaveButton1, Edit1,
                                 DriveComboBox1, DirectoryListBox1, FileListBox1, ListBox1, MaskCombo1};
    for (QWidget* control : controls)
        keys->watch(control);
    connect(keys, &KeyPressRelay::typed, this, &TForm1::FormKeyPress);
}

void TForm1::FormKeyPress(QChar key)
{
    if (key == QLatin1Char('x')) {
        close();
        return;
    }
    if (currentFileSource().name.shown.isEmpty())
        return;
    const int code = commandCodeOf(key);
    if (code >= 1 && code <= 4)
        DecodeWithCode(code);
    else if (code == 6)
        Oliginal2Click();
    else if (code == 7)
        SaveAs1Click();
}

// Unlike the code buttons, leaves the Print button as it is.
void TForm1::DecodeWithCode(int code)
{
    if (!currentFileTestPasses()) {
        reportCurrentFileGone();
        return;
    }
    switch (code) {
    case 1: checkInputCode(InputCode::Sjis); break;
    case 2: checkInputCode(InputCode::Jis); break;
    case 3: checkInputCode(InputCode::Euc); break;
    case 4: checkInputCode(InputCode::Auto); break;
    default: return;
    }
    DecodeCurrentFile();
}
