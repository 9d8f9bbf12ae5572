// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Building the main window: panels stacked as the design aligns them, and
// each control at its designed place, named, set and connected to its
// handlers in one block.

#include "mainwindow/tform1.h"

#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/pane_bar.h"
#include "mainwindow/read_only_field.h"
#include "mainwindow/shown_lines_view.h"

#include "platform/design_font.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the widget with its own type, so one expression can create a control, name it and assign
// it to a typed member such as Memo1.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A negative height or width leaves that dimension to the layout, while 0 or more fixes it: the
// call for LeftPanel passes -1 and 201, so only its width is fixed.
QWidget* panel(QWidget* parent, const char* name, int height = -1, int width = -1)
{
    auto* w = named(new QWidget(parent), name);
    if (height >= 0)
        w->setFixedHeight(height);
    if (width >= 0)
        w->setFixedWidth(width);
    return w;
}

// The thickness is left to the caller, because it depends on the direction: Splitter fixes its
// width at 3, SplitterLeft its height.
QFrame* bar(QWidget* parent, const char* name, Qt::CursorShape cursor, const QString& spokenName)
{
    auto* f = named(new PaneBar(cursor, parent), name);
    f->setAccessibleName(spokenName);
    return f;
}

// Constructing the layout on w installs it there, and a widget holds only one layout, so call this
// once per widget. Margins and spacing are zeroed because the style's defaults would put gaps
// between the panels.
QVBoxLayout* column(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QHBoxLayout* row(QWidget* w)
{
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// Works on a copy: the widget's font changes only when the caller sets the result back. Leaving
// italic out clears it rather than keeping the font's own setting.
QFont styled(QFont font, bool bold, bool italic = false)
{
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The position is in the parent's pixels. In the 25-pixel Panel1, a top of 4 and a height of 17
// leave 4 pixels below as well.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, int x, int width)
{
    auto* r = named(new QRadioButton(caption, parent), name);
    r->setGeometry(x, 4, width, 17);
    r->setFont(styled(r->font(), true));
    r->setAccessibleDescription(QStringLiteral("入力コード"));
    return r;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int width, bool italic,
                    const QString& hint = {})
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(x, 0, width, 25);
    b->setFont(styled(b->font(), true, italic));
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

}  // namespace

// The order of the calls is the order on the screen, top to bottom in stack and left to right in
// bodyRow. createBrowser and createEditorSide add their own panels to the row, so the Splitter has
// to be added between them.
void TForm1::createPanels()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* stack = column(central);
    createInputCodePanel(stack);
    createCommandButtons(stack);
    createCurrentFileField(stack);

    auto* body = new QWidget(central);
    auto* bodyRow = row(body);
    createBrowser(bodyRow);
    Splitter = bar(body, "Splitter", Qt::SizeHorCursor, QStringLiteral("左右の区切り"));
    Splitter->setFixedWidth(3);
    bodyRow->addWidget(Splitter);
    createEditorSide(bodyRow);
    // Only body has a stretch factor, so it takes the height the fixed strips leave: they use 25 +
    // 26 + 26 = 77 pixels, and a central widget 577 high gives body 500.
    stack->addWidget(body, 1);
}

void TForm1::createInputCodePanel(QBoxLayout* stack)
{
    QWidget* Panel1 = panel(stack->parentWidget(), "Panel1", 25);
    Panel1->setToolTip(QStringLiteral("入力コード"));
    // Made before the radio buttons, because later siblings are stacked above earlier ones and the
    // frame would otherwise cover them. Panel1 has no layout, so the frame is made 4000 wide and
    // clipped by the panel, which keeps its right edge out of sight as the window is resized.
    auto* bevel = new QFrame(Panel1);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setGeometry(0, 0, 4000, 25);
    RadioSjis = radio(Panel1, "RadioSjis", QStringLiteral("Shift JIS"), 10, 96);
    RadioEuc = radio(Panel1, "RadioEuc", QStringLiteral("EUC"), 115, 61);
    RadioJis = radio(Panel1, "RadioJis", QStringLiteral("JIS"), 195, 51);
    RadioAuto = radio(Panel1, "RadioAuto", QStringLiteral("Auto"), 270, 61);
    // Radio buttons with the same parent exclude each other, so one code is chosen from the start
    // and checking another clears this one.
    RadioSjis->setChecked(true);
    stack->addWidget(Panel1);
}

// Panel2 has no layout; each x is the previous x plus the previous width, as in 400 + 80 = 480 for
// AutoDecSave. Changing one width means moving the buttons to its right. Save, Print and Exit
// share their handlers with the File menu items.
void TForm1::createCommandButtons(QBoxLayout* stack)
{
    QWidget* Panel2 = panel(stack->parentWidget(), "Panel2", 26);
    SJISB = button(Panel2, "SJISB", QStringLiteral("Shift JIS"), 0, 80, false, QStringLiteral("Shift JIS → Shift JIS"));
    connect(SJISB, &QPushButton::clicked, this, &TForm1::SJISBClick);
    EUCB = button(Panel2, "EUCB", QStringLiteral("EUC"), 80, 80, false, QStringLiteral("EUC → Shift JIS"));
    connect(EUCB, &QPushButton::clicked, this, &TForm1::EUCBClick);
    JISB = button(Panel2, "JISB", QStringLiteral("JIS"), 160, 80, true, QStringLiteral("JIS → Shift JIS"));
    connect(JISB, &QPushButton::clicked, this, &TForm1::JISBClick);
    AutoB = button(Panel2, "AutoB", QStringLiteral("Auto"), 240, 80, false, QStringLiteral("??? → Shift JIS"));
    connect(AutoB, &QPushButton::clicked, this, &TForm1::AutoBClick);
    PrintB1 = button(Panel2, "PrintB1", QStringLiteral("Print"), 320, 80, false);
    PrintB1->setAccessibleDescription(QStringLiteral("変換後のテキストを印刷"));
    connect(PrintB1, &QPushButton::clicked, this, &TForm1::Print1Click);
    SaveButton1 = button(Panel2, "SaveButton1", QStringLiteral("Save"), 400, 80, true);
    SaveButton1->setAccessibleDescription(QStringLiteral("変換後のテキストを保存"));
    connect(SaveButton1, &QPushButton::clicked, this, &TForm1::SaveAs1Click);
    QPushButton* AutoDecSave = button(Panel2, "AutoDecSave", QStringLiteral("AutoSave"), 480, 80, true);
    AutoDecSave->setAccessibleDescription(QStringLiteral("選んだファイルを全て変換し、番号を付けて保存"));
    connect(AutoDecSave, &QPushButton::clicked, this, &TForm1::AutoDecSaveClick);
    QPushButton* ExitButton = button(Panel2, "ExitButton", QStringLiteral("E&xit"), 560, 100, false);
    ExitButton->setAccessibleDescription(QStringLiteral("Sorafumi を終了"));
    connect(ExitButton, &QPushButton::clicked, this, &TForm1::ExitButtonClick);
    stack->addWidget(Panel2);
}

void TForm1::createCurrentFileField(QBoxLayout* stack)
{
    EditPanel = panel(stack->parentWidget(), "EditPanel", 26);
    Edit1 = named(new ReadOnlyField(QStringLiteral("*.*"), EditPanel), "Edit1");
    Edit1->setAccessibleName(QStringLiteral("現在のファイル"));
    Edit1->setAccessibleDescription(QStringLiteral("変換するファイルの名前"));
    // The Tab key passes over the field, but a click gives it the focus. installKeyCommands
    // watches Edit1, so the command keys work from there too.
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit1->setGeometry(0, 0, 688, 25);
    stack->addWidget(EditPanel);
}

// The file list always shows the directory list's folder, and the drive
// box remembers that list's folder for each drive. The handlers are
// connected once the controls are linked: the linking fills the file list,
// which is not yet a change of the current file (see FormCreate).
void TForm1::createBrowser(QBoxLayout* bodyRow)
{
    // DriveComboBox1 and MaskCombo1 are placed by hand at the same 201 pixels, so a new width for
    // LeftPanel does not by itself resize them.
    LeftPanel = panel(bodyRow->parentWidget(), "LeftPanel", -1, 201);
    bodyRow->addWidget(LeftPanel);
    auto* stack = column(LeftPanel);
    createFolderPanes(stack);
    createFilePanes(stack);
    // Both lists must exist by now, so the two create calls come first.
    DirectoryListBox1->setFileList(FileListBox1);
    DriveComboBox1->followDirectoryList(DirectoryListBox1);
    connectBrowser();
}

void TForm1::createFolderPanes(QBoxLayout* stack)
{
    DrivePanel = panel(LeftPanel, "DrivePanel", 25);
    // A box is named after its entry, as assistive tools name boxes; what it
    // chooses is in its description.
    DriveComboBox1 = named(new TDriveComboBox(DrivePanel), "DriveComboBox1");
    DriveComboBox1->setAccessibleName(QStringLiteral("ドライブ"));
    DriveComboBox1->setAccessibleDescription(QStringLiteral("ドライブ"));
    DriveComboBox1->setGeometry(0, 1, 201, 22);
    stack->addWidget(DrivePanel);

    LeftTopPanel = panel(LeftPanel, "LeftTopPanel", 201);
    DirectoryListBox1 = named(new TDirectoryListBox(LeftTopPanel), "DirectoryListBox1");
    DirectoryListBox1->setAccessibleName(QStringLiteral("フォルダ"));
    // The list fills its panel through this layout, so changing the height of LeftTopPanel resizes
    // the list with it.
    column(LeftTopPanel)->addWidget(DirectoryListBox1);
    stack->addWidget(LeftTopPanel);

    SplitterLeft = bar(LeftPanel, "SplitterLeft", Qt::SizeVerCursor, QStringLiteral("上下の区切り"));
    SplitterLeft->setFixedHeight(3);
    stack->addWidget(SplitterLeft);
}

// The file list and the dropped-files list share one place; the view of
// the file area shows one of them.
void TForm1::createFilePanes(QBoxLayout* stack)
{
    QWidget* LeftBottomPanel = panel(LeftPanel, "LeftBottomPanel");
    auto* files = column(LeftBottomPanel);
    FileListBox1 = named(new TFileListBox(LeftBottomPanel), "FileListBox1");
    FileListBox1->setAccessibleName(QStringLiteral("ファイル一覧"));
    ListBox1 = named(new TDroppedFilesList(LeftBottomPanel), "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("ドロップしたファイル"));
    // A layout gives hidden widgets no room, so whichever list is visible gets the whole area.
    // With both visible they would share it.
    files->addWidget(FileListBox1);
    files->addWidget(ListBox1);
    stack->addWidget(LeftBottomPanel, 1);

    MaskPanel = panel(LeftPanel, "MaskPanel", 25);
    MaskCombo1 = named(new TFilterComboBox(MaskPanel), "MaskCombo1");
    MaskCombo1->setAccessibleName(QStringLiteral("フィルタ"));
    MaskCombo1->setAccessibleDescription(QStringLiteral("フィルタ"));
    MaskCombo1->setGeometry(0, 1, 201, 23);
    QFont maskFont = MaskCombo1->font();
    // A pixel size replaces the point size, so this font does not follow the application's point
    // size as the editor font does. It has to fit the box's fixed height of 23.
    maskFont.setPixelSize(15);
    MaskCombo1->setFont(maskFont);
    stack->addWidget(MaskPanel);
}

// Call this once: Qt keeps duplicate connections, and a second call would run each handler twice
// per signal. Double clicks in either list end in the same handler, which therefore serves both
// the folder's files and the dropped ones.
void TForm1::connectBrowser()
{
    connect(DriveComboBox1, &TDriveComboBox::driveChosen, this, &TForm1::DriveComboBox1Change);
    connect(DirectoryListBox1, &TDirectoryListBox::directoryChanged, this, &TForm1::DirectoryListBox1Change);
    connect(DirectoryListBox1, &TDirectoryListBox::clickedByUser, this, &TForm1::DirectoryListBox1Click);
    connect(FileListBox1, &TFileListBox::selectionClicked, this, &TForm1::FileListBox1Click);
    connect(FileListBox1, &TFileListBox::changed, this, &TForm1::FileListBox1Change);
    connect(FileListBox1, &TFileListBox::fileDoubleClicked, this, &TForm1::FileListBox1DblClick);
    connect(ListBox1, &TDroppedFilesList::nameDoubleClicked, this, &TForm1::FileListBox1DblClick);
    connect(ListBox1, &TDroppedFilesList::selectionClicked, this, &TForm1::ListBox1Click);
    connect(MaskCombo1, &TFilterComboBox::changed, this, &TForm1::MaskCombo1Change);
}

void TForm1::createEditorSide(QBoxLayout* bodyRow)
{
    // Takes what the browser side leaves, down to nothing: the bar may be
    // dragged to the window's right edge.
    QWidget* RightPanel = panel(bodyRow->parentWidget(), "RightPanel");
    // Ignored makes the row disregard the panel's size hints, so the widths its children ask for
    // do not limit how narrow it can get.
    RightPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bodyRow->addWidget(RightPanel, 1);
    auto* stack = column(RightPanel);

    QWidget* FileNamePanel = panel(RightPanel, "FileNamePanel", 26);
    auto* names = row(FileNamePanel);
    auto* Panel3 = named(new QLabel(QStringLiteral(" 保存ファイル名"), FileNamePanel), "Panel3");
    // At least 111 pixels, more where the font needs it: a hint of 96 gives 111, a hint of 130
    // gives 130. The width is measured once, with the font the label has now.
    Panel3->setFixedWidth(std::max(111, Panel3->sizeHint().width()));
    Panel3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ExitFileName = named(new QLineEdit(QStringLiteral("Dec"), FileNamePanel), "ExitFileName");
    ExitFileName->setToolTip(QStringLiteral("拡張子無しの名前を入力"));
    ExitFileName->setAccessibleName(QStringLiteral("保存ファイル名"));
    Panel3->setBuddy(ExitFileName);
    names->addWidget(Panel3);
    names->addWidget(ExitFileName, 1);

    // The Enter keys, the mouse presses and the pop-up menu go through
    // eventFilter and popUpEditorMenu; Save and Print follow its text at all
    // times, not only while the File menu is open, so that their keys
    // (Ctrl+S, Ctrl+P) work exactly when the items are enabled.
    Memo1 = named(new QPlainTextEdit(RightPanel), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("変換後のテキスト"));
    // showLongLines copies the wrap mode and the font from Memo1, so what is set here also reaches
    // LongLinesView.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // LongLinesView also shows both bars at all times, so swapping the two views does not make
    // them come and go.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this policy Qt would open the editor's standard menu and not emit the signal that
    // popUpEditorMenu is connected to.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont editorFont = platform::designFont(16);
    // Replaces the size that came with designFont(16) by the application's. If the application
    // font is sized in pixels, pointSize() is -1, which Qt refuses, and the size from designFont
    // stays.
    editorFont.setPointSize(QApplication::font().pointSize());
    Memo1->setFont(editorFont);
    connect(Memo1, &QPlainTextEdit::customContextMenuRequested, this, &TForm1::popUpEditorMenu);
    // Changes made by the program emit this signal too, not only typing. Swapping the views leaves
    // Memo1's text alone, so showLongLines and showEditor call FileF1Click themselves.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm1::FileF1Click);
    // In a scroll area the mouse events go to the viewport and the key events to the widget
    // itself, so the filter is needed on both.
    Memo1->viewport()->installEventFilter(this);
    Memo1->installEventFilter(this);

    createLongLinesView(RightPanel);
    // Must follow Memo1 and createLongLinesView: the find targets are built from references to
    // both views, which have to exist by then.
    createFindBar(RightPanel);

    stack->addWidget(FileNamePanel);
    // Memo1 and LongLinesView take the same place: LongLinesView starts hidden, and the swaps hide
    // one and show the other. With equal stretch, the visible one gets all the height between the
    // name row and the find bar.
    stack->addWidget(Memo1, 1);
    stack->addWidget(LongLinesView, 1);
    stack->addWidget(FindBar1);
}
