// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Sorafumi's main window: the input-code buttons and command buttons on
// top, the file browser on the left, the editor with the decoded text on
// the right. Its options are restored when it is created and written back
// when it is destroyed; nothing is written in between.
//
// Every control and menu item carries its designed name as its objectName.
// Each is made, set and connected to its handler in one block: the widgets
// in tform1_layout.cpp, the menu items in tform1_menus.cpp. The handlers
// live by topic in the other tform1_*.cpp files. The find bar under the text
// and its keys are in tform1_find.cpp.

#include "decoder/tdecoder.h"
#include "mainwindow/browser/listed_name.h"
#include "mainwindow/decoded_text.h"
#include "mainwindow/input_code.h"
#include "mainwindow/tfont_dialog.h"
#include "mainwindow/tsplit_control.h"
#include "mainwindow/view_mode.h"
#include "settings/tregio.h"

#include <QByteArrayList>
#include <QMainWindow>

#include <memory>
#include <string>

class BackgroundDecoding;
class EditorFill;
class EditorFindTarget;
class FindBar;
class LinesViewFindTarget;
class QAction;
class QBoxLayout;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class ShownLines;
class ShownLinesView;
class TDirectoryListBox;
class TDriveComboBox;
class TDroppedFilesList;
class TFileListBox;
class TFilterComboBox;
class TFilterForm;
class TOrgForm;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // How the file named at start is decoded.
    enum class StartRendering {
        asOptionsSay,  // as a double click would
        asMail,        // a mail message rendered whole, whatever the stored options
    };
    // `commandLineFile` is the file named at start as the system's bytes, or
    // empty.
    TForm1(TFilterForm* filterForm, TOrgForm* orgForm, const QByteArray& commandLineFile,
           StartRendering startRendering = StartRendering::asOptionsSay);
    // The same with the file's path as the window shows it.
    TForm1(TFilterForm* filterForm, TOrgForm* orgForm, const QString& commandLineFile,
           StartRendering startRendering = StartRendering::asOptionsSay);
    ~TForm1() override;

    // Decodes the file named in the current-file field into the editor.
    // False when the conversion was cut short (its failure has been shown);
    // the caller then stops too.
    bool DecodeCurrentFile();
    // Enables or disables the four view items together.
    void EnableViewItems(bool enabled);
    // Files dropped on the window or on any of its controls, their paths as
    // the system's bytes.
    void HandleDroppedFiles(const QByteArrayList& paths);
    // The same, the paths as the window shows them.
    void HandleDroppedFiles(const QStringList& paths);
    // Prints the editor's text (or its selection, or a page range, as the
    // printer was set in the print dialog) on printer().
    void PrintText();
    // The printer of Print and Printer setup, made on first use; what the
    // dialogs set on it lasts for the window's life.
    QPrinter& printer();
    // Writes the editor's text to `path` (see text_saving.h). False when
    // nothing was written; the reason has been shown.
    bool SaveEditorText(const QString& path);

    // The folder that the directory list shows; bare names count from it.
    QString currentFolder() const;
    // True while the file area shows the dropped-files list.
    bool inListView() const;
    // The decoded text as it was decoded (Shift JIS bytes). A long mail or
    // form may still be being decoded; its reader waits for what it needs.
    std::shared_ptr<const DecodedText> decodedText() const { return decoded_; }
    // A long text reaches the editor piece by piece (see editor_fill.h).
    // True while part of it is still to come; completeEditorText() puts the
    // rest in now.
    bool editorFilling() const;
    void completeEditorText();
    // True while LongLinesView shows the decoded text in place of Memo1
    // (see tform1_long_lines.cpp).
    bool showingLongLines() const;
    // The drags of the bars Splitter (width of LeftPanel) and SplitterLeft
    // (height of LeftTopPanel).
    const TSplitControl& mainSplit() const { return *MainSplit; }
    const TSplitControl& leftSplit() const { return *LeftSplit; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Handlers, named after the control and the event ----
    // Conversion commands and views: tform1_commands.cpp.
    void SJISBClick();
    void EUCBClick();
    void JISBClick();
    void AutoBClick();
    void Oliginal1Click();
    void Oliginal2Click();
    void Text1Click();
    void Text2Click();
    void ToClipBord1Click();
    void Memo11MouseDown(const QMouseEvent& event);
    // File browser: tform1_browser.cpp.
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void DirectoryListBox1Click();
    void FileListBox1Click();
    void FileListBox1Change();
    void FileListBox1DblClick();
    void ListBox1Click();
    void MaskCombo1Change();
    void Mask1Click();
    // Saving, batch saving and printing: tform1_saving.cpp, tform1_printing.cpp.
    void SaveAs1Click();
    void AutoDecSaveClick();
    void Print1Click();
    void PrinterSetup1Click();
    void FileF1Click();
    void ExitButtonClick();
    // View options: tform1_view_options.cpp.
    void EditerFontE1Click();
    void FontF1Click();
    void WordWrap1Click();
    void EditE1Click();
    void AboutA1Click();
    // Pane splitters: tform1_splitters.cpp.
    void SplitterMouseDown(const QMouseEvent& event);
    void SplitterMouseMove(const QMouseEvent& event);
    void SplitterMouseUp(const QMouseEvent& event);
    void SplitterLeftMouseDown(const QMouseEvent& event);
    void SplitterLeftMouseMove(const QMouseEvent& event);
    void SplitterLeftMouseUp(const QMouseEvent& event);
    // Keys: tform1_keys.cpp. A character typed in the window or one of its
    // command controls.
    void FormKeyPress(QChar key);
    // Checks the input code `code` (1 Shift JIS, 2 JIS, 3 EUC, 4 Auto) and
    // decodes the current file with it.
    void DecodeWithCode(int code);

    // ---- Building the window: tform1_layout.cpp, tform1_menus.cpp ----
    void createPanels();
    // Each adds what it makes to `stack` or `bodyRow`, inside the layout's
    // widget.
    void createInputCodePanel(QBoxLayout* stack);
    void createCommandButtons(QBoxLayout* stack);
    void createCurrentFileField(QBoxLayout* stack);
    void createBrowser(QBoxLayout* bodyRow);
    void createFolderPanes(QBoxLayout* stack);
    void createFilePanes(QBoxLayout* stack);
    void connectBrowser();
    void createEditorSide(QBoxLayout* bodyRow);
    void createLongLinesView(QWidget* parent);
    void createFindBar(QWidget* parent);
    void createFileMenu(QMenuBar* bar);
    void createViewMenu(QMenuBar* bar);
    void createOptionMenu(QMenuBar* bar);
    void createFontMenu(QMenu* options);
    void createHelpMenu(QMenuBar* bar);
    void createViewModeItem(QMenuBar* bar);
    void createEditorPopup();
    // Ctrl+F, F3 and Shift+F3: keys of the window, in no menu.
    void createFindCommands();
    // Connects a check-mark item to a handler that reverses the mark itself.
    void connectCheckCommand(QAction* item, void (TForm1::*handler)());
    // Made at the end of FormCreate. Files dropped on the window or on any
    // of its controls go to HandleDroppedFiles, whatever the edit mode
    // (tform1_browser.cpp); the bars' mouse events go to the splitters'
    // handlers (tform1_splitters.cpp); the keys of the window and its command
    // controls go to FormKeyPress (tform1_keys.cpp).
    void acceptDroppedFiles();
    void createSplitters();
    void installKeyCommands();

    // ---- Start and end: tform1.cpp ----
    // The drive box, the filter box and Edit1 are as wide as their panels
    // whenever a panel's size changes (a panel shown again after the other
    // view included), not only when the window is shown or resized.
    void followPanelWidths();
    void FormCreate(const QByteArray& commandLineFile, StartRendering startRendering);
    void FormShow();
    void FormResize();
    void FormDestroy();
    void restoreOptions();
    // `path` as the system's bytes.
    void openCommandLineFile(const QByteArray& path, StartRendering startRendering);
    InputCode checkedInputCode() const;
    void checkInputCode(InputCode code);
    void setListFont(const QFont& font);
    static void applyFontSize(QFont& font, int points);

    // ---- The current file and its decoding: tform1_commands.cpp ----
    void codeCommand(InputCode code);
    void viewCommand(ViewMode mode);
    // The editor's text as the view window shows it.
    std::unique_ptr<ShownLines> editorLines() const;
    QString resolveName(const QString& name) const;
    // `name` (bytes) resolved against the current folder, as the system's
    // bytes.
    QByteArray resolvedPath(const QByteArray& name) const;
    // Decodes `path` (the system's bytes) with the checked input code, as
    // every conversion does; on failure the editor is emptied, the failure
    // shown, and nothing returned. A mail or form may go on being decoded
    // afterwards (see awaitDecoding()).
    std::shared_ptr<DecodedText> convertForEditor(const QByteArray& path);
    // The same for a path as the window shows it.
    std::shared_ptr<DecodedText> convertForEditor(const QString& path);
    // Waits for a decoding that is still under way and shows its messages.
    void awaitDecoding();
    // Shows the messages of the decoding once it has ended by itself.
    void watchDecoding();
    // Whether `path` (the system's bytes) is a regular file, or a link to
    // one. The QString forms take a path as the window shows it.
    static bool fileExists(const QByteArray& path);
    static bool fileExists(const QString& path);
    // 0 when `path` (the system's bytes) can be opened for reading, else
    // the system's error.
    static int openError(const QByteArray& path);
    // The system's words for `error`.
    static QString systemReason(int error);
    // True when `path` can be opened for reading; otherwise says that it
    // cannot be read, with the system's reason, and returns false. The
    // QString form takes a path as the window shows it.
    bool fileReadable(const QByteArray& path);
    bool fileReadable(const QString& path);
    // Says that the file `path` cannot be used (it is not there), with the
    // system's reason for `error`.
    void reportFileFailure(const QString& path, int error);
    // A box with `heading`, `path` and the system's reason for `error`.
    void showFileFailure(const char* heading, const QString& path, int error);
    // When the current-file test failed because the chosen file is no
    // longer there (removed since it was chosen), says so with the reason.
    void reportCurrentFileGone();

    // ---- The file browser: tform1_browser.cpp ----
    // What the conversion commands test: in folder view the file list's
    // selected file, in list view the current-file field's name.
    struct CurrentFileSource {
        browser::ListedName name;  // nothing chosen: empty
        bool listed = false;       // chosen from a list (else a text no list gave)
    };
    CurrentFileSource currentFileSource() const;
    // Passes when the source names an existing file. A text that no list
    // gave (the design text "*.*", a mask) never passes while it holds a
    // "*"; a listed name opens its file whatever it holds.
    bool currentFileTestPasses() const;
    // Puts `name` into Edit1 as the current file; it is opened by its bytes.
    void chooseName(const browser::ListedName& name);
    // Edit1's name: the one it was chosen with while Edit1 still shows it.
    CurrentFileSource edit1Name() const;
    bool moveBrowserTo(const QString& folder);
    void pointFileListAt(const QString& folder);
    void showFolderView();
    void showListView();
    void LoadFilters();

    // ---- The editor: tform1_commands.cpp, tform1_long_lines.cpp ----
    // Shows `text` in Memo1, or in LongLinesView when it has a line too long
    // for Memo1; with edit mode on that is said unless `sayWhenNotEditable`
    // is false (a batch shows its entries without it).
    void setEditorText(std::shared_ptr<DecodedText> text, bool sayWhenNotEditable = true);
    // Fills Memo1 with the decoded text, refusing a line longer than
    // `longestLine` characters.
    void fillEditor(qsizetype longestLine);
    void clearEditor();
    void showLongLines();
    // Shows Memo1 again (with whatever it holds).
    void showEditor();
    void moveLongLinesIntoEditor();
    // The longest line (in characters) Memo1 takes in the present mode.
    qsizetype longestEditorLine() const;
    // The text Memo1 did not take goes to LongLinesView; in edit mode the
    // user is told that it cannot be edited.
    void showRefusedText();
    void sayTooLongToEdit();
    // Memo1, or LongLinesView while it shows the text.
    QWidget* shownText() const;
    // The editor's pop-up menu, at `at` in the shown text's coordinates.
    void popUpEditorMenu(const QPoint& at);
    // What is shown, in Memo1 or in LongLinesView.
    bool editorEmpty() const;
    bool editorHasSelection() const;
    QString editorText(bool selectionOnly) const;
    void copyEditorSelection();
    // The find bar searches what is shown: Memo1 or LongLinesView.
    void findInShownText();

    // ---- Controls and menu items that the handlers use ----
    QRadioButton* RadioSjis = nullptr;
    QRadioButton* RadioEuc = nullptr;
    QRadioButton* RadioJis = nullptr;
    QRadioButton* RadioAuto = nullptr;
    QPushButton* SJISB = nullptr;
    QPushButton* EUCB = nullptr;
    QPushButton* JISB = nullptr;
    QPushButton* AutoB = nullptr;
    QPushButton* PrintB1 = nullptr;
    QPushButton* SaveButton1 = nullptr;
    QWidget* EditPanel = nullptr;
    QLineEdit* Edit1 = nullptr;
    QWidget* LeftPanel = nullptr;
    QWidget* DrivePanel = nullptr;
    TDriveComboBox* DriveComboBox1 = nullptr;
    QWidget* LeftTopPanel = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    QFrame* SplitterLeft = nullptr;
    QWidget* MaskPanel = nullptr;
    TFilterComboBox* MaskCombo1 = nullptr;
    TFileListBox* FileListBox1 = nullptr;
    TDroppedFilesList* ListBox1 = nullptr;
    QFrame* Splitter = nullptr;
    QLineEdit* ExitFileName = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // Shows, read-only, a decoded text with a line too long for Memo1.
    ShownLinesView* LongLinesView = nullptr;
    FindBar* FindBar1 = nullptr;
    EditorFindTarget* editorFind_ = nullptr;
    LinesViewFindTarget* longLinesFind_ = nullptr;

    QAction* SaveS1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Oliginal2 = nullptr;
    QAction* Text2 = nullptr;
    QAction* Mask1 = nullptr;
    QAction* EditE1 = nullptr;
    QAction* WordWrap1 = nullptr;
    QAction* MimeDecode1 = nullptr;  // checked: mail messages are rendered whole
    QAction* View0 = nullptr;        // never visible; its text names the view last asked for
    QMenu* PopupMenu1 = nullptr;
    QAction* Oliginal1 = nullptr;
    QAction* Text1 = nullptr;
    QAction* ToClipBord1 = nullptr;

    // ---- Components and state ----
    std::unique_ptr<TRegIO> RegIO1;
    std::unique_ptr<TDecoder> Decoder1;
    std::unique_ptr<TSplitControl> MainSplit;
    std::unique_ptr<TSplitControl> LeftSplit;
    // Shared by the two font commands; keeps the font it last held.
    TFontDialog FontDialog1;
    std::shared_ptr<QPrinter> printer_;
    TFilterForm* filterForm_;
    TOrgForm* orgForm_;
    std::shared_ptr<DecodedText> decoded_ = std::make_shared<DecodedText>();
    std::unique_ptr<BackgroundDecoding> decoding_;
    QTimer* decodingWatch_ = nullptr;
    EditorFill* memo1Fill_ = nullptr;
    browser::ListedName chosenName_;  // the name last put into Edit1 from a list
    bool popupAllowed_ = false;
    bool startFileAsMail_ = false;  // while the file named at start is decoded with --mime
    bool sayWhenNotEditable_ = true;  // for the text being shown
    int editorFontSize_ = 0;  // points as stored; 0: the platform's default size
    int listFontSize_ = 0;
};
