// Building the main window: panels stacked as the design aligns them, the
// controls at their designed places, the main menu and the editor's pop-up.

#include "mainwindow/tform1.h"

#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/shown_lines_view.h"

#include "platform/design_font.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds the window as nested panels: fixed strips on top, and below them the browser, a narrow
// bar and the editor side next to each other. Layouts without margins stack the panels, while most
// small controls sit inside them at fixed pixel places. A panel size of -1 leaves that direction
// to the layout. The create methods fill the members that the layouts and handlers use, so each
// part is built before it is added or connected.
QWidget* panel(QWidget* parent, int height = -1, int width = -1)
{
    auto* w = new QWidget(parent);
    if (height >= 0)
        w->setFixedHeight(height);
    if (width >= 0)
        w->setFixedWidth(width);
    return w;
}

// Supplies the frame and the cursor only; the caller fixes the thickness, 3 pixels for both bars.
QFrame* bar(QWidget* parent, Qt::CursorShape cursor)
{
    auto* f = new QFrame(parent);
    f->setCursor(cursor);
    return f;
}

QVBoxLayout* column(QWidget* w)
{
    // Constructing the layout on the widget installs it there, and a widget holds one layout, so
    // call this once per widget.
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

// Works on its own copy of the font, so family and size carry over and only weight and slant
// change.
QFont styled(QFont font, bool bold, bool italic = false)
{
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Radio buttons with the same parent exclude each other, so the four input codes must stay
// children of one panel. In a panel 25 high, 4 above and a height of 17 leave 4 below.
QRadioButton* radio(QWidget* parent, const QString& caption, int x, int width)
{
    auto* r = new QRadioButton(caption, parent);
    r->setGeometry(x, 4, width, 17);
    r->setFont(styled(r->font(), true));
    return r;
}

QPushButton* button(QWidget* parent, const QString& caption, int x, int width, bool italic, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, 0, width, 25);
    b->setFont(styled(b->font(), true, italic));
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

}  // namespace

void TForm1::createPanels()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* stack = column(central);
    // Sets Panel1, Panel2 and EditPanel, which the next lines add; the order of adding is the
    // order from top to bottom.
    createCodePanels(central);
    stack->addWidget(Panel1);
    stack->addWidget(Panel2);
    stack->addWidget(EditPanel);

    auto* body = new QWidget(central);
    auto* bodyRow = row(body);
    createBrowser(body);
    Splitter = bar(body, Qt::SizeHorCursor);
    Splitter->setFixedWidth(3);
    createEditorSide(body);
    bodyRow->addWidget(LeftPanel);
    bodyRow->addWidget(Splitter);
    // The stretch gives the editor side all width beyond the 201 of the browser and the 3 of the
    // bar.
    bodyRow->addWidget(RightPanel, 1);
    // The three strips above take 25 + 26 + 26 = 77 pixels; the body gets the remaining height.
    stack->addWidget(body, 1);
}

void TForm1::createCodePanels(QWidget* parent)
{
    Panel1 = panel(parent, 25);
    Panel1->setToolTip(QStringLiteral("入力コード"));
    auto* bevel = new QFrame(Panel1);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Far wider than the panel, which clips it, so the raised edge reaches the right border
    // without following each resize. It is created before the radio buttons and therefore lies
    // beneath them; created later, it would cover them and take their clicks.
    bevel->setGeometry(0, 0, 4000, 25);
    RadioSjis = radio(Panel1, QStringLiteral("Shift JIS"), 10, 96);
    RadioEuc = radio(Panel1, QStringLiteral("EUC"), 115, 61);
    RadioJis = radio(Panel1, QStringLiteral("JIS"), 195, 51);
    RadioAuto = radio(Panel1, QStringLiteral("Auto"), 270, 61);
    // One code is checked from the start, so checkedInputCode has an answer before the user picks
    // anything.
    RadioSjis->setChecked(true);

    Panel2 = panel(parent, 26);
    // Each button starts where the one before ends: 0 + 80 = 80, 80 + 80 = 160, and so on to 660.
    // A changed width means moving all buttons to its right.
    SJISB = button(Panel2, QStringLiteral("Shift JIS"), 0, 80, false, QStringLiteral("Shift JIS → Shift JIS"));
    EUCB = button(Panel2, QStringLiteral("EUC"), 80, 80, false, QStringLiteral("EUC → Shift JIS"));
    JISB = button(Panel2, QStringLiteral("JIS"), 160, 80, true, QStringLiteral("JIS → Shift JIS"));
    AutoB = button(Panel2, QStringLiteral("Auto"), 240, 80, false, QStringLiteral("??? → Shift JIS"));
    PrintB1 = button(Panel2, QStringLiteral("Print"), 320, 80, false);
    SaveButton1 = button(Panel2, QStringLiteral("Save"), 400, 80, true);
    AutoDecSave = button(Panel2, QStringLiteral("AutoSave"), 480, 80, true);
    ExitButton = button(Panel2, QStringLiteral("E&xit"), 560, 100, false);

    EditPanel = panel(parent, 26);
    // The star marks this as a mask, so viewCommand and currentFileTestPasses do not take it for a
    // file.
    Edit1 = new QLineEdit(QStringLiteral("*.*"), EditPanel);
    Edit1->setReadOnly(true);
    // Tab passes the field by, but a click can focus it, and installKeyCommands watches it for
    // command keys.
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit1->setGeometry(0, 0, 688, 25);
}

void TForm1::createBrowser(QWidget* parent)
{
    LeftPanel = panel(parent, -1, 201);
    auto* stack = column(LeftPanel);

    DrivePanel = panel(LeftPanel, 25);
    DriveComboBox1 = new TDriveComboBox(DrivePanel);
    DriveComboBox1->setGeometry(0, 1, 201, 22);

    LeftTopPanel = panel(LeftPanel, 201);
    DirectoryListBox1 = new TDirectoryListBox(LeftTopPanel);
    column(LeftTopPanel)->addWidget(DirectoryListBox1);

    SplitterLeft = bar(LeftPanel, Qt::SizeVerCursor);
    SplitterLeft->setFixedHeight(3);

    LeftBottomPanel = panel(LeftPanel);
    auto* files = column(LeftBottomPanel);
    FileListBox1 = new TFileListBox(LeftBottomPanel);
    ListBox1 = new TDroppedFilesList(LeftBottomPanel);
    // Both lists share one column. A hidden widget takes no room there, so the one left showing
    // fills the panel.
    files->addWidget(FileListBox1);
    files->addWidget(ListBox1);
    // These links need all three controls, so they come after the last of them is built.
    DirectoryListBox1->setFileList(FileListBox1);
    DriveComboBox1->followDirectoryList(DirectoryListBox1);

    MaskPanel = panel(LeftPanel, 25);
    MaskCombo1 = new TFilterComboBox(MaskPanel);
    MaskCombo1->setGeometry(0, 1, 201, 23);
    QFont maskFont = MaskCombo1->font();
    // A size in pixels keeps the text in proportion to the box, whose height of 23 is in pixels
    // too.
    maskFont.setPixelSize(15);
    MaskCombo1->setFont(maskFont);

    stack->addWidget(DrivePanel);
    stack->addWidget(LeftTopPanel);
    stack->addWidget(SplitterLeft);
    // The other parts take 25 + 201 + 3 + 25 = 254 pixels of height; the file area gets the rest.
    stack->addWidget(LeftBottomPanel, 1);
    stack->addWidget(MaskPanel);
}

void TForm1::createEditorSide(QWidget* parent)
{
    RightPanel = panel(parent);
    auto* stack = column(RightPanel);

    FileNamePanel = panel(RightPanel, 26);
    auto* names = row(FileNamePanel);
    Panel3 = new QLabel(QStringLiteral(" 保存ファイル名"), FileNamePanel);
    // The label grows when the font needs more than the designed width: a hint of 130 gives 130, a
    // hint of 90 gives 111.
    Panel3->setFixedWidth(std::max(111, Panel3->sizeHint().width()));
    Panel3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ExitFileName = new QLineEdit(QStringLiteral("Dec"), FileNamePanel);
    ExitFileName->setToolTip(QStringLiteral("拡張子無しの名前を入力"));
    names->addWidget(Panel3);
    names->addWidget(ExitFileName, 1);

    Memo1 = new QPlainTextEdit(RightPanel);
    // Matches WordWrap1, which starts unchecked.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt then shows no menu of its own and only signals the request, which leaves room for
    // PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont editorFont = platform::designFont(16);
    // Replaces the size asked for above with the application's point size; the rest of the design
    // font stays.
    editorFont.setPointSize(QApplication::font().pointSize());
    Memo1->setFont(editorFont);

    // Must run before LongLinesView is added below. That view starts hidden, and as showLongLines
    // and showEditor hide one and show the other, both use the same place.
    createLongLinesView(RightPanel);

    stack->addWidget(FileNamePanel);
    stack->addWidget(Memo1, 1);
    stack->addWidget(LongLinesView, 1);
}

void TForm1::createMenus()
{
    // This local hides the helper function of the same name for the rest of the method.
    QMenuBar* bar = menuBar();
    FileF1 = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    SaveS1 = FileF1->addAction(QStringLiteral("保存(&S)..."));
    SaveS1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileF1->addSeparator();
    Print1 = FileF1->addAction(QStringLiteral("印刷(&P)..."));
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PrinterSetup1 = FileF1->addAction(QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."));
    FileF1->addSeparator();
    ExitX1 = FileF1->addAction(QStringLiteral("終了(&X)"));

    View1 = bar->addMenu(QStringLiteral("表示(&V)"));
    Oliginal2 = View1->addAction(QStringLiteral("ｵﾘｼﾞﾅﾙ"));
    Text2 = View1->addAction(QStringLiteral("変換後ﾃｷｽﾄ"));

    OptionO1 = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    FontF2 = OptionO1->addMenu(QStringLiteral("ﾌｫﾝﾄ(&F)..."));
    EditerFontE1 = FontF2->addAction(QStringLiteral("ｴﾃﾞｨﾀ(&E)..."));
    FontF1 = FontF2->addAction(QStringLiteral("ﾌｧｲﾙﾘｽﾄ(&L)..."));
    Mask1 = OptionO1->addAction(QStringLiteral("拡張子(&M)"));
    Mask1->setEnabled(false);  // enabled once the window has its settings
    OptionO1->addSeparator();
    EditE1 = OptionO1->addAction(QStringLiteral("ﾃｷｽﾄ修正(&R)"));
    // Starts unchecked, and while it is, setEditorText sends texts with very long lines to
    // LongLinesView.
    EditE1->setCheckable(true);
    OptionO1->addSeparator();
    WordWrap1 = OptionO1->addAction(QStringLiteral("右端で折り返す(&W)"));
    WordWrap1->setCheckable(true);
    OptionO1->addSeparator();
    MimeDecode1 = OptionO1->addAction(QStringLiteral("MIMEﾃﾞｺｰﾄﾞ(&D)"));
    // Mail is rendered whole only while this is checked and the input code is Auto.
    MimeDecode1->setCheckable(true);

    HelpH1 = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    AboutA1 = HelpH1->addAction(QStringLiteral("Sorafumiについて(&A)..."));

    // Never seen in the menu bar: the action's text serves as storage for the mode that
    // viewCommand writes before it opens the form.
    View0 = bar->addAction(QString());
    View0->setVisible(false);
}

void TForm1::createEditorPopup()
{
    PopupMenu1 = new QMenu(this);
    // EnableViewItems switches these two together with Oliginal2 and Text2, so both menus must
    // exist before its first call.
    Oliginal1 = PopupMenu1->addAction(QStringLiteral("ｵﾘｼﾞﾅﾙ"));
    Text1 = PopupMenu1->addAction(QStringLiteral("変換後ﾃｷｽﾄ"));
    PopupMenu1->addSeparator();
    Save1 = PopupMenu1->addAction(QStringLiteral("保存"));
    ToClipBord1 = PopupMenu1->addAction(QStringLiteral("ｺﾋﾟｰ"));
    // The event filter sets this anew at every mouse press on the text, enabling it for a right
    // click with a selection.
    ToClipBord1->setEnabled(false);
    PopupMenu1->addSeparator();
    K1 = PopupMenu1->addAction(QStringLiteral("右端で折り返す"));
}
