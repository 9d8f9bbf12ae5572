// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "tdirectorylistbox.h"

#include "folder_access.h"
#include "folder_scan.h"
#include "list_item_delegate.h"
#include "path_parts.h"
#include "tfilelistbox.h"

#include "platform/prompter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Shows the way from the root to the current folder with its subfolders below, and moves between
// folders. A double click or Enter goes through openItem() to setDirectory(), which enters the
// folder first and only then updates directory_, the rows, the linked file list and the listeners,
// so a refusal leaves them all as they were. fillItems() rebuilds the rows and sets shownRow_, on
// which focusFolderShown() relies.
QString openFailureText(const QString& folder) { return QStringLiteral("フォルダを開けません｡\r\n") + folder; }

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : QListWidget(parent), directory_(browser::currentWorkingFolder()), delegate_(new browser::ListItemDelegate(16, this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDirectoryListBox::openItem);
    connect(this, &QListWidget::itemClicked, this, &TDirectoryListBox::clickedByUser);
    fillItems();
}

bool TDirectoryListBox::setDirectory(const QString& path)
{
    const QString folder = browser::absoluteFolderPath(directory_, path);
    // Both sides are cleaned paths, so with "/a/b" shown, "../b/" also counts as no move.
    if (folder == directory_)
        return true;
    if (!browser::canEnterFolder(folder) || !browser::changeWorkingFolder(folder))
        return false;
    directory_ = folder;
    fillItems();
    // The file list moves before the signal goes out, so listeners find both lists on the new
    // folder.
    if (fileList_)
        fileList_->showFolder(directory_);
    emit directoryChanged(directory_);
    return true;
}

void TDirectoryListBox::reload()
{
    fillItems();
    if (fileList_)
        fileList_->showFolder(directory_);
}

void TDirectoryListBox::setFileList(TFileListBox* fileList)
{
    // The link has a pointer at each end; the old file list's end is cleared before the new one is
    // set.
    if (fileList_)
        fileList_->directoryList_ = nullptr;
    fileList_ = fileList;
    if (!fileList_)
        return;
    fileList_->directoryList_ = this;
    fileList_->showFolder(directory_);
}

TFileListBox* TDirectoryListBox::fileList() const
{
    return fileList_;
}

int TDirectoryListBox::itemHeight() const
{
    return delegate_->itemHeight();
}

void TDirectoryListBox::setItemHeight(int height)
{
    delegate_->setItemHeight(height);
    // The delegate only stores the height and tells the view nothing, so the rows are laid out
    // anew here.
    doItemsLayout();
}

// The user never moves the highlight; focusFolderShown() does.
QItemSelectionModel::SelectionFlags TDirectoryListBox::selectionCommand(const QModelIndex&, const QEvent*) const
{
    // The view asks this for clicks and keys alike; NoUpdate lets the current item move without
    // touching the selection.
    return QItemSelectionModel::NoUpdate;
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    const int rowBefore = currentRow();
    QListWidget::keyPressEvent(event);
    // Keys that leave the current row where it was, such as Up on the first row, are not reported.
    if (currentRow() != rowBefore)
        emit clickedByUser();
}

// A click beside the items is a click in the list too.
void TDirectoryListBox::mousePressEvent(QMouseEvent* event)
{
    pressedBesideItems_ = event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid();
    QListWidget::mousePressEvent(event);
}

void TDirectoryListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Press and release must both fall beside the items, so a drag that starts on an item and ends
    // in the empty area is no click.
    const bool clickBesideItems =
        pressedBesideItems_ && event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid();
    pressedBesideItems_ = false;
    QListWidget::mouseReleaseEvent(event);
    if (clickBesideItems)
        emit clickedByUser();
}

void TDirectoryListBox::openItem(QListWidgetItem* item)
{
    if (!item)
        return;
    // Copied out before setDirectory(), whose refill deletes the item.
    const QString folder = item->data(PathRole).toString();
    if (setDirectory(folder))
        return;
    focusFolderShown();
    platform::MessageBoxW(window(), openFailureText(folder), QStringLiteral("Sorafumi"), platform::MB_ICONERROR);
}

void TDirectoryListBox::focusFolderShown()
{
    // The explicit command goes past selectionCommand(), whose NoUpdate would move the focus but
    // leave the highlight behind.
    setCurrentRow(shownRow_, QItemSelectionModel::ClearAndSelect);
}

void TDirectoryListBox::fillItems()
{
    const QList<browser::FolderLevel> levels = browser::foldersFromRoot(directory_);
    QStringList subfolders = browser::scanFolder(directory_).folders;
    browser::sortNames(subfolders);

    // Keeps the list's own signals quiet during the refill; the model's still reach the view, so
    // it redraws.
    const QSignalBlocker blocker(this);
    clear();
    for (qsizetype depth = 0; depth < levels.size(); ++depth)
        addFolderItem(levels[depth].path, levels[depth].label, static_cast<int>(depth), true);
    for (const QString& name : subfolders)
        addFolderItem(browser::joinPath(directory_, name), name, static_cast<int>(levels.size()), false);
    // For "/a/b" there are three levels, so the folder shown is row 2 and its subfolders start at
    // row 3 with depth 3.
    shownRow_ = static_cast<int>(levels.size()) - 1;
    focusFolderShown();
}

void TDirectoryListBox::addFolderItem(const QString& path, const QString& label, int depth, bool open)
{
    auto* item = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon), label, this);
    item->setData(PathRole, path);
    item->setData(browser::ListItemDelegate::DepthRole, depth);
}
