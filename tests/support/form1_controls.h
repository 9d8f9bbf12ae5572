// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The controls and menu items of the main window and of the view window,
// found by their designed names (each one's objectName), for the tests and
// benchmarks that drive the windows as a user does. A name that the window
// does not have throws, which fails the test that asked for it.

#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>
#include <string>

namespace form1_controls {

// Gives tests typed pointers to the widgets, menus and actions inside a window. Each accessor
// passes its own name and the expected class to named(), which searches the window's descendants
// at the moment of the call and throws std::logic_error when nothing fits. Nothing is cached, and
// the caller does not own the result: a pointer is good only as long as the control lives. A const
// window is enough, yet the control returned can be changed, so a test can click or type through
// it.
template <class Control>
Control* named(const QWidget& window, const char* name)
{
    // findChild goes down through the whole tree of children, not just the first level, so a
    // control nested in panels is found by its name alone. The object must also be a Control or
    // derive from it: the right name on an object of another class gives null here.
    Control* control = window.findChild<Control*>(QLatin1String(name));
    // Null covers both a missing name and a wrong class, so the message gives the window's class,
    // the class asked for and the name, ending for example in "has no QPushButton named SJISB".
    if (!control)
        throw std::logic_error(std::string(window.metaObject()->className()) + " has no " +
                               Control::staticMetaObject.className() + " named " + name);
    return control;
}

// The main window's controls, as its layout stacks them.
inline QWidget* Panel1(const TForm1& w) { return named<QWidget>(w, "Panel1"); }
// These radio buttons and the push buttons further down differ by both name and class, so
// RadioSjis and SJISB cannot stand in for each other unnoticed.
inline QRadioButton* RadioSjis(const TForm1& w) { return named<QRadioButton>(w, "RadioSjis"); }
inline QRadioButton* RadioEuc(const TForm1& w) { return named<QRadioButton>(w, "RadioEuc"); }
inline QRadioButton* RadioJis(const TForm1& w) { return named<QRadioButton>(w, "RadioJis"); }
inline QRadioButton* RadioAuto(const TForm1& w) { return named<QRadioButton>(w, "RadioAuto"); }
// Asked for as a plain QWidget, which any widget class satisfies, so the panel's actual class can
// change without touching this accessor; only the name has to stay.
inline QWidget* Panel2(const TForm1& w) { return named<QWidget>(w, "Panel2"); }
inline QPushButton* SJISB(const TForm1& w) { return named<QPushButton>(w, "SJISB"); }
inline QPushButton* EUCB(const TForm1& w) { return named<QPushButton>(w, "EUCB"); }
inline QPushButton* JISB(const TForm1& w) { return named<QPushButton>(w, "JISB"); }
inline QPushButton* AutoB(const TForm1& w) { return named<QPushButton>(w, "AutoB"); }
inline QPushButton* PrintB1(const TForm1& w) { return named<QPushButton>(w, "PrintB1"); }
inline QPushButton* SaveButton1(const TForm1& w) { return named<QPushButton>(w, "SaveButton1"); }
inline QPushButton* AutoDecSave(const TForm1& w) { return named<QPushButton>(w, "AutoDecSave"); }
inline QPushButton* ExitButton(const TForm1& w) { return named<QPushButton>(w, "ExitButton"); }
inline QWidget* EditPanel(const TForm1& w) { return named<QWidget>(w, "EditPanel"); }
inline QLineEdit* Edit1(const TForm1& w) { return named<QLineEdit>(w, "Edit1"); }
inline QWidget* LeftPanel(const TForm1& w) { return named<QWidget>(w, "LeftPanel"); }
inline QWidget* DrivePanel(const TForm1& w) { return named<QWidget>(w, "DrivePanel"); }
inline TDriveComboBox* DriveComboBox1(const TForm1& w) { return named<TDriveComboBox>(w, "DriveComboBox1"); }
inline QWidget* LeftTopPanel(const TForm1& w) { return named<QWidget>(w, "LeftTopPanel"); }
inline TDirectoryListBox* DirectoryListBox1(const TForm1& w) { return named<TDirectoryListBox>(w, "DirectoryListBox1"); }
inline QFrame* SplitterLeft(const TForm1& w) { return named<QFrame>(w, "SplitterLeft"); }
inline QWidget* MaskPanel(const TForm1& w) { return named<QWidget>(w, "MaskPanel"); }
inline TFilterComboBox* MaskCombo1(const TForm1& w) { return named<TFilterComboBox>(w, "MaskCombo1"); }
inline QWidget* LeftBottomPanel(const TForm1& w) { return named<QWidget>(w, "LeftBottomPanel"); }
inline TFileListBox* FileListBox1(const TForm1& w) { return named<TFileListBox>(w, "FileListBox1"); }
inline TDroppedFilesList* ListBox1(const TForm1& w) { return named<TDroppedFilesList>(w, "ListBox1"); }
inline QFrame* Splitter(const TForm1& w) { return named<QFrame>(w, "Splitter"); }
inline QWidget* RightPanel(const TForm1& w) { return named<QWidget>(w, "RightPanel"); }
inline QWidget* FileNamePanel(const TForm1& w) { return named<QWidget>(w, "FileNamePanel"); }
// Asked for as a QLabel, unlike Panel1 and Panel2, so a caller can read its text directly, and the
// lookup throws if the object is no longer a label.
inline QLabel* Panel3(const TForm1& w) { return named<QLabel>(w, "Panel3"); }
inline QLineEdit* ExitFileName(const TForm1& w) { return named<QLineEdit>(w, "ExitFileName"); }
inline QPlainTextEdit* Memo1(const TForm1& w) { return named<QPlainTextEdit>(w, "Memo1"); }
inline ShownLinesView* LongLinesView(const TForm1& w) { return named<ShownLinesView>(w, "LongLinesView"); }
inline FindBar* FindBar1(const TForm1& w) { return named<FindBar>(w, "FindBar1"); }

// The main menu's menus and items, and the editor's pop-up menu.
inline QMenu* FileF1(const TForm1& w) { return named<QMenu>(w, "FileF1"); }
// An action is found only if its chain of parents leads up to the window. Adding it to a menu with
// addAction(QAction*) does not make the menu its parent, so one created without a parent would be
// missed.
inline QAction* SaveS1(const TForm1& w) { return named<QAction>(w, "SaveS1"); }
inline QAction* Print1(const TForm1& w) { return named<QAction>(w, "Print1"); }
inline QAction* PrinterSetup1(const TForm1& w) { return named<QAction>(w, "PrinterSetup1"); }
inline QAction* ExitX1(const TForm1& w) { return named<QAction>(w, "ExitX1"); }
inline QMenu* View1(const TForm1& w) { return named<QMenu>(w, "View1"); }
inline QAction* Oliginal2(const TForm1& w) { return named<QAction>(w, "Oliginal2"); }
inline QAction* Text2(const TForm1& w) { return named<QAction>(w, "Text2"); }
inline QMenu* OptionO1(const TForm1& w) { return named<QMenu>(w, "OptionO1"); }
// FontF2 is the menu and FontF1, below, an action. Neither class derives from the other, so
// swapping the two names throws instead of returning the wrong object.
inline QMenu* FontF2(const TForm1& w) { return named<QMenu>(w, "FontF2"); }
inline QAction* EditerFontE1(const TForm1& w) { return named<QAction>(w, "EditerFontE1"); }
inline QAction* FontF1(const TForm1& w) { return named<QAction>(w, "FontF1"); }
inline QAction* Mask1(const TForm1& w) { return named<QAction>(w, "Mask1"); }
inline QAction* EditE1(const TForm1& w) { return named<QAction>(w, "EditE1"); }
inline QAction* WordWrap1(const TForm1& w) { return named<QAction>(w, "WordWrap1"); }
inline QAction* MimeDecode1(const TForm1& w) { return named<QAction>(w, "MimeDecode1"); }
inline QMenu* HelpH1(const TForm1& w) { return named<QMenu>(w, "HelpH1"); }
inline QAction* AboutA1(const TForm1& w) { return named<QAction>(w, "AboutA1"); }
inline QAction* View0(const TForm1& w) { return named<QAction>(w, "View0"); }

inline QMenu* PopupMenu1(const TForm1& w) { return named<QMenu>(w, "PopupMenu1"); }
// Oliginal1 and Text1 are looked up apart from Oliginal2 and Text2 of the main menu, so a test
// that triggers one of a pair does not thereby exercise the other.
inline QAction* Oliginal1(const TForm1& w) { return named<QAction>(w, "Oliginal1"); }
inline QAction* Text1(const TForm1& w) { return named<QAction>(w, "Text1"); }
inline QAction* Save1(const TForm1& w) { return named<QAction>(w, "Save1"); }
inline QAction* ToClipBord1(const TForm1& w) { return named<QAction>(w, "ToClipBord1"); }
inline QAction* K1(const TForm1& w) { return named<QAction>(w, "K1"); }

// The view window's.
inline QPushButton* Close1(const TOrgForm& w) { return named<QPushButton>(w, "Close1"); }
// Asked for with the class of the main window's LongLinesView, so one helper that takes a
// ShownLinesView can serve both windows.
inline ShownLinesView* Memo0(const TOrgForm& w) { return named<ShownLinesView>(w, "Memo0"); }
inline FindBar* FindBar0(const TOrgForm& w) { return named<FindBar>(w, "FindBar0"); }

}  // namespace form1_controls
