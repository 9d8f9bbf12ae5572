// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The main window's life: what it restores when it is created and what it
// writes back when it is destroyed.

#include "mainwindow/tform1.h"

#include "mainwindow/background_decoding.h"
#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/option_settings.h"
#include "platform/code_page.h"
#include "platform/design_font.h"
#include "platform/file_name_codec.h"
#include "platform/prompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The designed heights of the current-file field and its panel.
constexpr int kEdit1Height = 25;
constexpr int kEditPanelHeight = 26;

// Decoder messages are UTF-8 text.
void showDecoderMessage(const std::string& text, const std::string& caption, unsigned flags)
{
    platform::MessageBoxW(nullptr, QString::fromStdString(text), QString::fromStdString(caption), flags);
}

}  // namespace

// The path is spelt as the system's bytes before the browser lists any
// folder: a name listed there may read alike and be another file.
TForm1::TForm1(TFilterForm* filterForm, TOrgForm* orgForm, const QString& commandLineFile,
               StartRendering startRendering)
    : TForm1(filterForm, orgForm, platform::encodeFileName(commandLineFile), startRendering)
{
}

TForm1::TForm1(TFilterForm* filterForm, TOrgForm* orgForm, const QByteArray& commandLineFile,
               StartRendering startRendering)
    : RegIO1(std::make_unique<TRegIO>(nullptr)),
      Decoder1(std::make_unique<TDecoder>(nullptr)),
      filterForm_(filterForm),
      orgForm_(orgForm)
{
    Decoder1->onMessage = showDecoderMessage;
    setWindowTitle(QStringLiteral("Sorafumi"));
    setFont(platform::designFont(16));
    resize(688, 653);
    createPanels();
    QMenuBar* bar = menuBar();
    createFileMenu(bar);
    createViewMenu(bar);
    createOptionMenu(bar);
    createHelpMenu(bar);
    createViewModeItem(bar);
    createEditorPopup();
    createFindCommands();
    FileF1Click();
    followPanelWidths();
    FormCreate(commandLineFile, startRendering);
}

TForm1::~TForm1()
{
    FormDestroy();
    decoding_.reset();  // it still uses the decoder
}

void TForm1::FormCreate(const QByteArray& commandLineFile, StartRendering startRendering)
{
    pointAtSorafumiKey(*RegIO1, "Position");
    RegIO1->LoadWindowPosition(this);
    // The file list was filled before its handlers were connected; that
    // first filling counts as a change of the current file.
    FileListBox1Change();
    pointFileListAt(QDir::currentPath());
    restoreOptions();
    Mask1->setEnabled(true);
    PrintB1->setEnabled(true);
    Memo1->setReadOnly(!EditE1->isChecked());
    LoadFilters();
    if (commandLineFile.isEmpty())
        ListBox1->hide();
    else
        openCommandLineFile(commandLineFile, startRendering);
    acceptDroppedFiles();
    createSplitters();
    installKeyCommands();
}

void TForm1::restoreOptions()
{
    const OptionSettings s = readOptionSettings(*RegIO1);
    // Without a stored folder the browser stays at the current directory, set just before by
    // FormCreate.
    if (!s.openDir.empty())
        moveBrowserTo(platform::decodeFileName(QByteArrayView(s.openDir.data(), static_cast<qsizetype>(s.openDir.size()))));
    // setChecked does not emit triggered, so the commands behind these items do not run. That is
    // why the wrap mode is set by hand below, and the read-only state in FormCreate.
    EditE1->setChecked(s.editMode);
    checkInputCode(s.code);
    WordWrap1->setChecked(s.wordWrap);
    MimeDecode1->setChecked(s.mime);
    Memo1->setLineWrapMode(s.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);

    // The stored number is kept apart from the font: a 0 is shown at the default size but written
    // back as 0, not as the size it stood for.
    editorFontSize_ = s.editorFontSize;
    QFont editorFont = Memo1->font();
    applyFontSize(editorFont, s.editorFontSize);
    if (!s.editorFontName.empty())
        platform::setFace(editorFont, platform::fromCodePage(s.editorFontName));
    Memo1->setFont(editorFont);

    listFontSize_ = s.listFontSize;
    QFont listFont = Edit1->font();
    applyFontSize(listFont, s.listFontSize);
    if (!s.listFontName.empty())
        platform::setFace(listFont, platform::fromCodePage(s.listFontName));
    setListFont(listFont);
}

void TForm1::openCommandLineFile(const QByteArray& path, StartRendering startRendering)
{
    const auto slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    const browser::ListedName name{platform::decodeFileName(path.mid(slash + 1)), path.mid(slash + 1)};
    ListBox1->clear();
    if (!folder.isEmpty())
        moveBrowserTo(platform::decodeFileName(folder));
    ListBox1->addName(name);
    chooseName(name);
    startFileAsMail_ = startRendering == StartRendering::asMail;
    DecodeCurrentFile();
    startFileAsMail_ = false;
    showListView();
    EnableViewItems(true);
}

void TForm1::FormShow()
{
    // These widths are fixed, so they do not follow the panels by themselves and have to be set
    // again after each change of size.
    DriveComboBox1->setFixedWidth(DrivePanel->width());
    MaskCombo1->setFixedWidth(MaskPanel->width());
    Edit1->setFixedWidth(EditPanel->width());
}

void TForm1::FormResize() { FormShow(); }

void TForm1::followPanelWidths()
{
    for (QWidget* panel : {DrivePanel, MaskPanel, EditPanel})
        panel->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormDestroy()
{
    // Collects every option first and writes them in one call at the end. The font sizes come from
    // the stored numbers, the font names from the controls.
    OptionSettings s;
    s.code = checkedInputCode();
    s.wordWrap = WordWrap1->isChecked();
    pointAtSorafumiKey(*RegIO1, "Position");
    RegIO1->SaveWindowPosition(this);
    s.openDir = platform::encodeFileName(currentFolder()).toStdString();
    s.editorFontSize = editorFontSize_;
    s.editorFontName = platform::toCodePage(Memo1->font().family());
    s.listFontSize = listFontSize_;
    s.listFontName = platform::toCodePage(Edit1->font().family());
    s.editMode = EditE1->isChecked();
    s.mime = MimeDecode1->isChecked();
    writeOptionSettings(*RegIO1, s);
}

// A size of 0 (or less) stands for the platform's default size.
void TForm1::applyFontSize(QFont& font, int points)
{
    font.setPointSize(points > 0 ? points : QApplication::font().pointSize());
}

// Edit1 and its panel keep their designed heights unless the font needs
// more, as a large list font does.
void TForm1::setListFont(const QFont& font)
{
    DirectoryListBox1->setFont(font);
    FileListBox1->setFont(font);
    Edit1->setFont(font);
    // The size hint is asked for after setFont, so it is that of the new font. A hint of 18 leaves
    // the field at 25; a hint of 40 makes it 40.
    const int height = std::max(kEdit1Height, Edit1->sizeHint().height());
    Edit1->setFixedHeight(height);
    // Keeps the designed difference of 26 - 25 = 1, so a field of 40 gets a panel of 41.
    EditPanel->setFixedHeight(height + kEditPanelHeight - kEdit1Height);
}

InputCode TForm1::checkedInputCode() const
{
    if (RadioSjis->isChecked())
        return InputCode::Sjis;
    if (RadioJis->isChecked())
        return InputCode::Jis;
    if (RadioEuc->isChecked())
        return InputCode::Euc;
    // Also the answer when no button is checked, so RadioAuto needs no test of its own.
    return InputCode::Auto;
}

void TForm1::checkInputCode(InputCode code)
{
    switch (code) {
    case InputCode::Sjis: RadioSjis->setChecked(true); break;
    case InputCode::Euc: RadioEuc->setChecked(true); break;
    case InputCode::Jis: RadioJis->setChecked(true); break;
    case InputCode::Auto: RadioAuto->setChecked(true); break;
    }
}
