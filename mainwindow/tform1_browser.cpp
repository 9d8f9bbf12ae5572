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
#include "platform/prompter.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const kInsertMedium = "メディアを挿入して下さい｡";

QString namePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
QString folderPart(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The filter box as the stored filter list sees it.
class MaskComboFilterBox : public filters::FilterBox {
public:
    explicit MaskComboFilterBox(TFilterComboBox& box) : box_(box) {}
    std::string filterText() const override { return box_.filter(); }
    void setFilterText(const std::string& text) override { box_.setFilter(text); }

private:
    TFilterComboBox& box_;
};

}  // namespace

QString TForm1::currentFolder() const { return DirectoryListBox1->directory(); }

bool TForm1::inListView() const { return !ListBox1->isHidden(); }

QString TForm1::currentFileSource() const
{
    if (!FileListBox1->isHidden())
        return FileListBox1->fileName();
    return Edit1->text();
}

bool TForm1::currentFileTestPasses() const
{
    const QString source = currentFileSource();
    return !source.isEmpty() && !source.contains(QLatin1Char('*')) && fileExists(resolveName(source));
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

void TForm1::FileListBox1Click() { Edit1->setText(namePart(FileListBox1->fileName())); }

void TForm1::FileListBox1Change()
{
    EnableViewItems(false);
    clearEditor();
}

void TForm1::FileListBox1DblClick()
{
    if (!currentFileTestPasses())
        return;
    RadioAuto->setChecked(true);
    if (DecodeCurrentFile())
        PrintB1->setEnabled(true);
}

void TForm1::ListBox1Click()
{
    const QString focused = ListBox1->focusedName();
    if (focused == Edit1->text())
        return;
    Edit1->setText(focused);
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

void TForm1::HandleDroppedFiles(const QStringList& paths)
{
    ListBox1->clear();
    clearEditor();
    for (const QString& path : paths) {
        pointFileListAt(folderPart(path));
        ListBox1->addName(namePart(path));
    }
    if (!paths.isEmpty())
        showListView();
    EnableViewItems(true);
}

void TForm1::acceptDroppedFiles()
{
    auto* drops = new FileDropRelay(this);
    connect(drops, &FileDropRelay::dropped, this, &TForm1::HandleDroppedFiles);
}
