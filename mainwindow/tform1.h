#pragma once
// Sorafumi's main window: the input-code buttons and command buttons on
// top, the file browser on the left, the editor with the decoded text on
// the right. Its options are restored when it is created and written back
// when it is destroyed; nothing is written in between.

#include "decoder/tdecoder.h"
#include "mainwindow/decoded_text.h"
#include "mainwindow/file_conversion.h"
#include "mainwindow/input_code.h"
#include "mainwindow/tfont_dialog.h"
#include "mainwindow/tsplit_control.h"
#include "settings/tregio.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BackgroundDecoding;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class ShownLinesView;
class TDirectoryListBox;
class EditorFill;
class TDroppedFilesList;
class TDriveComboBox;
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
    // `commandLineFile` is the file named at start, or empty.
    TForm1(TFilterForm* filterForm, TOrgForm* orgForm, const QString& commandLineFile,
           StartRendering startRendering = StartRendering::asOptionsSay);
    ~TForm1() override;

    // Decodes the file named in the current-file field into the editor.
    // False when the conversion was cut short (its failure has been shown);
    // the caller then stops too.
    bool DecodeCurrentFile();
    void EnableViewItems(bool enabled);
    void LoadFilters();
    // The text the conversion commands test: in folder view the file list's
    // selected file, in list view the current-file field.
    QString currentFileSource() const;
    bool currentFileTestPasses() const;
    QString currentFolder() const;
    InputCode checkedInputCode() const;
    void checkInputCode(InputCode code);
    bool inListView() const;
    // The decoded text as it was decoded (Shift JIS bytes). A long mail or
    // form may still be being decoded; its reader waits for what it needs.
    std::shared_ptr<const DecodedText> decodedText() const { return decoded_; }
    // Waits for a decoding that is still under way and shows its messages.
    void awaitDecoding();
    // A long text reaches the editor piece by piece (see editor_fill.h).
    // True while part of it is still to come; completeEditorText() puts the
    // rest in now.
    bool editorFilling() const;
    void completeEditorText();
    // True while LongLinesView shows the decoded text in place of Memo1
    // (see tform1_long_lines.cpp).
    bool showingLongLines() const;

    // Controls and components, named as the window's design names them.
    QWidget* Panel1 = nullptr;
    QRadioButton* RadioSjis = nullptr;
    QRadioButton* RadioEuc = nullptr;
    QRadioButton* RadioJis = nullptr;
    QRadioButton* RadioAuto = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* SJISB = nullptr;
    QPushButton* EUCB = nullptr;
    QPushButton* JISB = nullptr;
    QPushButton* AutoB = nullptr;
    QPushButton* PrintB1 = nullptr;
    QPushButton* SaveButton1 = nullptr;
    QPushButton* AutoDecSave = nullptr;
    QPushButton* ExitButton = nullptr;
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
    QWidget* LeftBottomPanel = nullptr;
    TFileListBox* FileListBox1 = nullptr;
    TDroppedFilesList* ListBox1 = nullptr;
    QFrame* Splitter = nullptr;
    QWidget* RightPanel = nullptr;
    QWidget* FileNamePanel = nullptr;
    QLabel* Panel3 = nullptr;
    QLineEdit* ExitFileName = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // Shows, read-only, a decoded text with a line too long for Memo1.
    ShownLinesView* LongLinesView = nullptr;

    QMenu* FileF1 = nullptr;
    QAction* SaveS1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* PrinterSetup1 = nullptr;
    QAction* ExitX1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* Oliginal2 = nullptr;
    QAction* Text2 = nullptr;
    QMenu* OptionO1 = nullptr;
    QMenu* FontF2 = nullptr;
    QAction* EditerFontE1 = nullptr;
    QAction* FontF1 = nullptr;
    QAction* Mask1 = nullptr;
    QAction* EditE1 = nullptr;
    QAction* WordWrap1 = nullptr;
    QAction* MimeDecode1 = nullptr;  // checked: mail messages are rendered whole
    QMenu* HelpH1 = nullptr;
    QAction* AboutA1 = nullptr;
    QAction* View0 = nullptr;  // never visible; its text notes which view was asked for

    QMenu* PopupMenu1 = nullptr;
    QAction* Oliginal1 = nullptr;
    QAction* Text1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* ToClipBord1 = nullptr;
    QAction* K1 = nullptr;

    TRegIO* RegIO1 = nullptr;
    TDecoder* Decoder1 = nullptr;

    // Commands.
    void SJISBClick();
    void EUCBClick();
    void JISBClick();
    void AutoBClick();
    void Oliginal1Click();
    void Oliginal2Click();
    void Text1Click();
    void Text2Click();
    void ToClipBord1Click();
    void WordWrap1Click();
    void EditE1Click();
    void Mask1Click();
    void ExitButtonClick();

    // File browser.
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void DirectoryListBox1Click();
    void FileListBox1Click();
    void FileListBox1Change();
    void FileListBox1DblClick();
    void ListBox1Click();
    void MaskCombo1Change();
    void HandleDroppedFiles(const QStringList& paths);

    // ---- Saving, batch saving and printing: tform1_saving.cpp, tform1_printing.cpp ----
public:
    void SaveAs1Click();
    void AutoDecSaveClick();
    void Print1Click();
    void PrinterSetup1Click();
    void FileF1Click();
    // Prints the editor's text (or its selection, or a page range, as the
    // printer was set in the print dialog) on printer().
    void PrintText();
    // The printer of Print and Printer setup, made on first use; what the
    // dialogs set on it lasts for the window's life.
    QPrinter& printer();
    // Writes the editor's text to `path` (see text_saving.h). False when
    // nothing was written; the reason has been shown.
    bool SaveEditorText(const QString& path);

private:
    void connectSavingAndPrinting();
    std::shared_ptr<QPrinter> printer_;
    // ---- end of saving, batch saving and printing ----

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window.
    void createPanels();
    void createCodePanels(QWidget* parent);
    void createBrowser(QWidget* parent);
    void createEditorSide(QWidget* parent);
    void createMenus();
    void createEditorPopup();
    void connectCommands();
    void connectBrowser();
    // The drive box, the filter box and Edit1 are as wide as their panels
    // whenever a panel's size changes (a panel shown again after the other
    // view included), not only when the window is shown or resized.
    void followPanelWidths();

    // Start and end.
    void FormCreate(const QString& commandLineFile, StartRendering startRendering);
    void FormShow();
    void FormResize();
    void FormDestroy();
    void restoreOptions();
    void openCommandLineFile(const QString& path, StartRendering startRendering);
    // Files dropped on the window or on any of its controls go to
    // HandleDroppedFiles, whatever the edit mode.
    void acceptDroppedFiles();

    // Helpers of the commands.
    void codeCommand(InputCode code);
    void viewCommand(const QString& mode);
    QString resolveName(const QString& name) const;
    // Decodes `path` with the checked input code, as every conversion does;
    // on failure the editor is emptied, the failure shown, and nothing
    // returned. A mail or form may go on being decoded afterwards (see
    // awaitDecoding()).
    std::shared_ptr<DecodedText> convertForEditor(const QString& path);
    static bool fileExists(const QString& path);
    // True when `path` can be opened for reading; otherwise says so, with
    // the system's reason, and returns false.
    bool fileReadable(const QString& path);
    // Says that the file `path` cannot be used, with the system's reason
    // for `error`.
    void reportFileFailure(const QString& path, int error);
    // When the current-file test failed because the chosen file is no
    // longer there (removed since it was chosen), says so with the reason.
    void reportCurrentFileGone();
    bool moveBrowserTo(const QString& folder);
    void pointFileListAt(const QString& folder);
    void showFolderView();
    void showListView();
    // Shows `text` in Memo1, or in LongLinesView when it has a line too long
    // for Memo1; with edit mode on that is said unless `sayWhenNotEditable`
    // is false (a batch shows its entries without it).
    void setEditorText(std::shared_ptr<DecodedText> text, bool sayWhenNotEditable = true);
    // Fills Memo1 with the decoded text, refusing a line longer than
    // `longestLine` characters.
    void fillEditor(qsizetype longestLine);

    // The decoded text in LongLinesView: tform1_long_lines.cpp.
    void createLongLinesView(QWidget* parent);
    void connectLongLinesView();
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
    // What is shown, in Memo1 or in LongLinesView.
    bool editorEmpty() const;
    bool editorHasSelection() const;
    QString editorText(bool selectionOnly) const;
    void copyEditorSelection();
    // Shows the messages of the decoding once it has ended by itself.
    void watchDecoding();
    void clearEditor();
    void setListFont(const QFont& font);
    static void applyFontSize(QFont& font, int points);
    void connectCheckCommand(QAction* item, void (TForm1::*handler)());

    TFilterForm* filterForm_;
    TOrgForm* orgForm_;
    std::shared_ptr<DecodedText> decoded_ = std::make_shared<DecodedText>();
    std::unique_ptr<BackgroundDecoding> decoding_;
    QTimer* decodingWatch_ = nullptr;
    EditorFill* memo1Fill_ = nullptr;
    bool popupAllowed_ = false;
    bool startFileAsMail_ = false;  // while the file named at start is decoded with --mime
    bool sayWhenNotEditable_ = true;  // for the text being shown
    int editorFontSize_ = 0;  // points as stored; 0: the platform's default size
    int listFontSize_ = 0;

    // ---- Pane splitters, view options and keys ----
public:
    // The drags of the bars Splitter (width of LeftPanel) and SplitterLeft
    // (height of LeftTopPanel).
    std::unique_ptr<TSplitControl> MainSplit;
    std::unique_ptr<TSplitControl> LeftSplit;
    // Shared by the two font commands; keeps the font it last held.
    TFontDialog FontDialog1;
    // Saves the decoded text under a name the user chooses; key 7 runs it
    // once it is set.
    std::function<void()> saveCommand;

    void SplitterMouseDown(const QMouseEvent& event);
    void SplitterMouseMove(const QMouseEvent& event);
    void SplitterMouseUp(const QMouseEvent& event);
    void SplitterLeftMouseDown(const QMouseEvent& event);
    void SplitterLeftMouseMove(const QMouseEvent& event);
    void SplitterLeftMouseUp(const QMouseEvent& event);
    void EditerFontE1Click();
    void FontF1Click();
    void AboutA1Click();
    // A character typed in the window or one of its command controls.
    void FormKeyPress(QChar key);
    // Checks the input code `code` (1 Shift JIS, 2 JIS, 3 EUC, 4 Auto) and
    // decodes the current file with it.
    void DecodeWithCode(int code);

private:
    void createSplitters();
    void connectViewOptions();
    void installKeyCommands();
};
