// The file browser's handlers: drive box, directory list, file list, filter
// box, the list of dropped files, and the two views of the file area.

#include "mainwindow/tform1.h"

#include "mainwindow/browser/dropped_paths.h"
#include "mainwindow/browser/tdirectory_list_box.h"
#include "mainwindow/browser/tdrive_combo_box.h"
#include "mainwindow/browser/tfile_list_box.h"
#include "mainwindow/browser/tfilter_combo_box.h"
#include "platform/code_page.h"
#include "platform/prompter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const char* const kInsertMedium = "メディアを挿入して下さい｡";

QString namePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
QString folderPart(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// Keeps the list sorted without regard to case, as the dropped-files list is.
void insertSorted(QListWidget* list, const QString& name)
{
    int at = 0;
    while (at < list->count() && QString::compare(list->item(at)->text(), name, Qt::CaseInsensitive) <= 0)
        ++at;
    list->insertItem(at, name);
}

}  // namespace

void TForm1::connectBrowser()
{
    connect(DriveComboBox1, &TDriveComboBox::driveChosen, this, &TForm1::DriveComboBox1Change);
    connect(DirectoryListBox1, &TDirectoryListBox::directoryChanged, this, &TForm1::DirectoryListBox1Change);
    connect(DirectoryListBox1, &TDirectoryListBox::clickedOrMoved, this, &TForm1::DirectoryListBox1Click);
    connect(FileListBox1, &TFileListBox::selectionClicked, this, &TForm1::FileListBox1Click);
    connect(FileListBox1, &TFileListBox::changed, this, &TForm1::FileListBox1Change);
    connect(FileListBox1, &TFileListBox::doubleClicked, this, &TForm1::FileListBox1DblClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm1::FileListBox1DblClick);
    connect(ListBox1, &QListWidget::currentItemChanged, this, &TForm1::ListBox1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm1::ListBox1Click);
    connect(MaskCombo1, &TFilterComboBox::filterChanged, this, &TForm1::MaskCombo1Change);
}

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
    return !source.isEmpty() && !source.contains(QLatin1Char('*')) && QFileInfo(resolveName(source)).isFile();
}

// Moves the directory list to `folder`; a folder that cannot be entered is
// reported and the browser stays where it was.
bool TForm1::moveBrowserTo(const QString& folder)
{
    if (DirectoryListBox1->setDirectory(folder)) {
        DriveComboBox1->setDrive(TDriveComboBox::driveOfFolder(currentFolder()));
        return true;
    }
    const std::string text = platform::toCodePage(QStringLiteral("%1\n%2").arg(folder, DirectoryListBox1->lastError()));
    platform::MessageBoxA(this, text.c_str(), "Sorafumi", platform::MB_OK | platform::MB_ICONERROR);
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
    const std::string text = platform::toCodePage(QString::fromUtf8(kInsertMedium));
    platform::MessageBoxA(nullptr, text.c_str(), "Sorafumi", platform::MB_OK | platform::MB_ICONINFORMATION);
    DriveComboBox1->setDrive(TDriveComboBox::driveOfFolder(currentFolder()));
}

void TForm1::DirectoryListBox1Change()
{
    DriveComboBox1->setFolderOfDrive(TDriveComboBox::driveOfFolder(currentFolder()), currentFolder());
    PrintB1->setEnabled(false);
}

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
    const QListWidgetItem* focused = ListBox1->currentItem();
    if (!focused || focused->text() == Edit1->text())
        return;
    Edit1->setText(focused->text());
    EnableViewItems(false);
    clearEditor();
    PrintB1->setEnabled(false);
}

void TForm1::MaskCombo1Change() { FileListBox1->setMask(MaskCombo1->mask()); }

void TForm1::HandleDroppedFiles(const QStringList& paths)
{
    ListBox1->clear();
    clearEditor();
    for (const QString& path : paths) {
        pointFileListAt(folderPart(path));
        insertSorted(ListBox1, namePart(path));
    }
    if (!paths.isEmpty())
        showListView();
    EnableViewItems(true);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedPaths(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedPaths(*event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    HandleDroppedFiles(paths);
}
