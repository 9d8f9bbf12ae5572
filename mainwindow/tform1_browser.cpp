// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The file browser's handlers: drive box, directory list, file list, filter
// box, the list of dropped files, and the two views of the file area.

#include "mainwindow/tform1.h"

#include "filters/filter_command.h"
#include "filters/filter_slots.h"
#include "filters/tfilterform.h"
#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdrivecombobox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/file_drop_relay.h"
#include "platform/code_page.h"
#include "platform/file_name_codec.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Keeps the drive box, directory list, file list and name field in step and drops decoded text
// once it no longer belongs to the chosen file. The file list and the dropped names take turns in
// one area, and whichever is shown decides where currentFileSource looks. A click puts a bare name
// into Edit1, and decoding later joins that name to the directory list's folder. The controls must
// exist before connectBrowser runs.
const char* const kInsertMedium = "メディアを挿入して下さい｡";

QByteArray namePart(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }
QByteArray folderPart(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

// The filter box as the stored filter list sees it.
class MaskComboFilterBox : public filters::FilterBox {
public:
    // Holds a reference only, so the combo box must outlive this object; LoadFilters keeps it just
    // for one call.
    explicit MaskComboFilterBox(TFilterComboBox& box) : box_(box) {}
    std::string filterText() const override { return box_.filter(); }
    void setFilterText(const std::string& text) override { box_.setFilter(text); }

private:
    TFilterComboBox& box_;
};

}  // namespace

QString TForm1::currentFolder() const { return DirectoryListBox1->directory(); }

bool TForm1::inListView() const { return !ListBox1->isHidden(); }

TForm1::CurrentFileSource TForm1::currentFileSource() const
{
    if (!FileListBox1->isHidden())
        return {FileListBox1->chosenName(), true};
    return edit1Name();
}

// The "*" stands for a mask: text that no list gave, as the design's "*.*".
// A file whose name holds one was listed, and passes like any other.
bool TForm1::currentFileTestPasses() const
{
    const CurrentFileSource source = currentFileSource();
    if (source.name.shown.isEmpty() || (!source.listed && source.name.shown.contains(QLatin1Char('*'))))
        return false;
    return fileExists(resolvedPath(source.name.bytes));
}

void TForm1::chooseName(const browser::ListedName& name)
{
    chosenName_ = name;
    Edit1->setText(name.shown);
}

TForm1::CurrentFileSource TForm1::edit1Name() const
{
    const QString text = Edit1->text();
    if (!text.isEmpty() && text == chosenName_.shown)
        return {chosenName_, true};
    return {browser::listedNameOf(text), false};
}

// Moves the directory list to `folder`; a folder that cannot be entered is
// reported and the browser stays where it was.
bool TForm1::moveBrowserTo(const QString& folder)
{
    if (DirectoryListBox1->setDirectory(folder)) {
        DriveComboBox1->setDrive(DriveComboBox1->driveOfFolder(currentFolder()));
        return true;
    }
    platform::MessageBoxW(this, QStringLiteral("フォルダを開けません｡\r\n") + folder, QStringLiteral("Sorafumi"),
                          platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

void TForm1::pointFileListAt(const QString& folder)
{
    if (!folder.isEmpty())
        moveBrowserTo(folder);
}

void TForm1::showFolderView()
{
    ListBox1->hide();
    // showListView leaves the drive box and the directory list on the screen, so a click on a
    // directory can lead back here.
    DriveComboBox1->show();
    DirectoryListBox1->show();
    FileListBox1->show();
    MaskCombo1->show();
    MaskPanel->show();
}

void TForm1::showListView()
{
    ListBox1->show();
    FileListBox1->hide();
    MaskCombo1->hide();
    MaskPanel->hide();
}

void TForm1::DriveComboBox1Change()
{
    const QString drive = DriveComboBox1->drive();
    if (DirectoryListBox1->setDirectory(DriveComboBox1->folderOfDrive(drive)))
        return;
    platform::MessageBoxW(nullptr, QString::fromUtf8(kInsertMedium), QStringLiteral("Sorafumi"),
                          platform::MB_OK | platform::MB_ICONINFORMATION);
    DriveComboBox1->setDrive(DriveComboBox1->driveOfFolder(currentFolder()));
}

void TForm1::DirectoryListBox1Change() { PrintB1->setEnabled(false); }

void TForm1::DirectoryListBox1Click() { showFolderView(); }

void TForm1::FileListBox1Click() { chooseName(FileListBox1->chosenName()); }

void TForm1::FileListBox1Change()
{
    EnableViewItems(false);
    clearEditor();
}

void TForm1::FileListBox1DblClick()
{
    if (!currentFileTestPasses())
        return;
    // Must come before DecodeCurrentFile, which reads the input code from the radio buttons.
    RadioAuto->setChecked(true);
    if (DecodeCurrentFile())
        PrintB1->setEnabled(true);
}

// The name is compared with its bytes: of two names that read alike, the
// other one is another file. A click on the text that Edit1 shows without
// a list having given it (the design's "*.*") changes nothing to be seen,
// but the file is now the clicked one.
void TForm1::ListBox1Click()
{
    const browser::ListedName focused = ListBox1->focusedListedName();
    const CurrentFileSource current = edit1Name();
    if (focused.shown == current.name.shown && (!current.listed || focused.bytes == current.name.bytes)) {
        chosenName_ = focused;
        return;
    }
    chooseName(focused);
    EnableViewItems(false);
    clearEditor();
    PrintB1->setEnabled(false);
}

void TForm1::MaskCombo1Change() { FileListBox1->setMask(platform::fromCodePage(MaskCombo1->mask())); }

void TForm1::LoadFilters()
{
    MaskComboFilterBox box(*MaskCombo1);
    filters::loadFilters(*RegIO1, box);
}

void TForm1::Mask1Click()
{
    if (filters::runFilterDialog(*RegIO1, *filterForm_))
        LoadFilters();
}

void TForm1::HandleDroppedFiles(const QByteArrayList& paths)
{
    ListBox1->clear();
    clearEditor();
    for (const QByteArray& path : paths) {
        pointFileListAt(platform::decodeFileName(folderPart(path)));
        const QByteArray name = namePart(path);
        ListBox1->addName(browser::ListedName{platform::decodeFileName(name), name});
    }
    if (!paths.isEmpty())
        showListView();
    EnableViewItems(true);
}

void TForm1::HandleDroppedFiles(const QStringList& paths)
{
    QByteArrayList bytes;
    for (const QString& path : paths)
        bytes.append(platform::encodeFileName(path));
    HandleDroppedFiles(bytes);
}

void TForm1::acceptDroppedFiles()
{
    auto* drops = new FileDropRelay(this);
    connect(drops, &FileDropRelay::dropped, this, qOverload<const QByteArrayList&>(&TForm1::HandleDroppedFiles));
}
