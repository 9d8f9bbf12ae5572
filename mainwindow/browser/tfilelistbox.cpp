/*
 * Shows the files of one folder that pass the mask. A new folder or mask leads to fill, which
 * scans, filters, sorts and replaces the items. When a directory list is linked, setDirectory
 * hands the move to it, and it comes back through showFolder, which only stores the folder and
 * fills.
 */
#include "tfilelistbox.h"

#include "file_mask.h"
#include "folder_access.h"
#include "folder_scan.h"
#include "list_item_delegate.h"
#include "path_parts.h"
#include "tdirectorylistbox.h"

namespace {

QStringList matchingNames(const QStringList& names, const QString& mask)
{
    const browser::FileMask fileMask(mask);
    if (fileMask.matchesEverything())
        return names;
    QStringList matching;
    for (const QString& name : names) {
        if (fileMask.matches(name))
            matching.append(name);
    }
    return matching;
}

}  // namespace

TFileListBox::TFileListBox(QWidget* parent)
    : QListWidget(parent),
      directory_(browser::currentWorkingFolder()),
      mask_(QStringLiteral("*.*")),
      delegate_(new browser::ListItemDelegate(16, this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QListWidget::currentRowChanged, this, &TFileListBox::changed);
    connect(this, &QListWidget::itemSelectionChanged, this, &TFileListBox::selectionClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &TFileListBox::fileDoubleClicked);
    // This fill emits changed before an owner can have connected to it, so an owner has to read
    // the initial state itself.
    fill();
}

bool TFileListBox::setDirectory(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QString folder = browser::absoluteFolderPath(directory_, path);
    // The path is already absolute here, because a relative one counts from this list's folder.
    // The linked list makes its own checks for an unchanged or closed folder.
    if (directoryList_)
        return directoryList_->setDirectory(folder);
    if (folder == directory_)
        return true;
    if (!browser::canEnterFolder(folder))
        return false;
    // Unlike the linked route, this one leaves the process's working folder alone.
    showFolder(folder);
    return true;
}

void TFileListBox::setMask(const QString& mask)
{
    if (mask == mask_)
        return;
    mask_ = mask;
    fill();
}

void TFileListBox::reload()
{
    fill();
}

QString TFileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    // A Ctrl click can deselect an item and still leave it current, so both conditions are tested.
    if (!item || !item->isSelected())
        return {};
    return browser::joinPath(directory_, item->text());
}

TDirectoryListBox* TFileListBox::directoryList() const
{
    return directoryList_;
}

int TFileListBox::itemHeight() const
{
    return delegate_->itemHeight();
}

void TFileListBox::setItemHeight(int height)
{
    delegate_->setItemHeight(height);
    doItemsLayout();
}

void TFileListBox::showFolder(const QString& folder)
{
    directory_ = folder;
    fill();
}

void TFileListBox::fill()
{
    QStringList names = matchingNames(browser::scanFolder(directory_).files, mask_);
    browser::sortNames(names);
    {
        // The blocker silences the row and selection signals of the refill. Its scope must end
        // before the emit below, since it would silence changed as well.
        const QSignalBlocker blocker(this);
        clear();
        addItems(names);
    }
    emit changed();
}
