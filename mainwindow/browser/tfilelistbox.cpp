// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "tfilelistbox.h"

#include "folder_access.h"
#include "folder_scan.h"
#include "folder_watch.h"
#include "list_item_delegate.h"
#include "listing_changes.h"
#include "path_parts.h"
#include "tdirectorylistbox.h"

#include <QItemSelection>
#include <QSet>

namespace {

// Beyond this many names come or gone, the items are made anew in one go
// rather than put in and taken out one by one.
constexpr qsizetype kLargestStepwiseChange = 256;

// Keeps a list of file items in step with a folder and a mask. Two paths bring in a listing:
// fill() makes every item anew and emits `changed` once, while followListing() takes the watcher's
// later differences and applies them in silence. followListing() falls back on replaceItems() when
// the differences are many or the rows no longer agree. Both paths make items here, so each
// carries its name's bytes, and it is by these bytes that selection and focus are found again. A
// linked directory list decides on folder changes; showFolder() is the way in that does not ask
// it.
QListWidgetItem* itemOf(const browser::ListedName& name)
{
    auto* item = new QListWidgetItem(name.shown);
    item->setData(browser::NameBytesRole, name.bytes);
    return item;
}

}  // namespace

TFileListBox::TFileListBox(QWidget* parent)
    : QListWidget(parent),
      directory_(browser::currentWorkingFolder()),
      mask_(QStringLiteral("*.*")),
      delegate_(new browser::ListItemDelegate(16, this)),
      watch_(new browser::FolderWatch(this))
{
    // The connections stand before the first fill, and directory_ and mask_ are set by then
    // because fill() reads both.
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QListWidget::currentRowChanged, this, &TFileListBox::changed);
    connect(this, &QListWidget::itemSelectionChanged, this, &TFileListBox::selectionClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &TFileListBox::fileDoubleClicked);
    connect(watch_, &browser::FolderWatch::filesChanged, this, &TFileListBox::followListing);
    fill();
}

bool TFileListBox::setDirectory(const QString& path)
{
    if (path.isEmpty())
        return true;
    // Made absolute first, so that the comparison with directory_ below is between two paths of
    // the same form.
    const QString folder = browser::absoluteFolderPath(directory_, path);
    if (directoryList_)
        return directoryList_->setDirectory(folder);
    if (folder == directory_)
        return true;
    // Checked before directory_ is touched, so a refusal leaves the folder and the items as they
    // were.
    if (!browser::canEnterFolder(folder))
        return false;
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
    if (!item || !item->isSelected())
        return {};
    return browser::joinPath(directory_, item->text());
}

browser::ListedName TFileListBox::chosenName() const
{
    const QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected())
        return {};
    return nameAt(row(item));
}

browser::ListedName TFileListBox::nameAt(int row) const
{
    const QListWidgetItem* at = item(row);
    return at ? browser::listedNameOf(*at) : browser::ListedName();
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

// Does not check that the folder can be entered; setDirectory() does so before it calls this.
void TFileListBox::showFolder(const QString& folder)
{
    directory_ = folder;
    fill();
}

void TFileListBox::fill()
{
    const QList<browser::ListedName> files = watch_->follow(directory_, mask_);
    {
        // clear() and the insertions may move the current row, which is connected to `changed`.
        // Blocking holds those signals back, and the block ends the scope before the single emit
        // below.
        const QSignalBlocker blocker(this);
        clear();
        for (const browser::ListedName& file : files)
            addItem(itemOf(file));
    }
    emit changed();
}

// Items put in or taken out by other hands than these leave the rows
// unknown: the items are then made anew.
void TFileListBox::followListing(const QList<browser::ListedName>& files, const browser::ListingChanges& changes)
{
    const QSignalBlocker blocker(this);
    if (changes.size() > kLargestStepwiseChange || changes.rowsBefore != count()) {
        replaceItems(files);
        return;
    }
    // Removed from the last row up, so that the rows still to go keep their numbers: with rows 1
    // and 3 to remove, taking 1 first would shift 3 to 2. takeItem() gives up the item, hence the
    // delete.
    for (auto row = changes.removedRows.crbegin(); row != changes.removedRows.crend(); ++row)
        delete takeItem(static_cast<int>(*row));
    // Added rows are positions in the new listing, so they go in after the removals and from the
    // front, each finding the rows before it in place.
    for (const qsizetype row : changes.addedRows)
        insertItem(static_cast<int>(row), itemOf(files[row]));
}

// The selection and the focus go back to the names that are still there.
void TFileListBox::replaceItems(const QList<browser::ListedName>& files)
{
    QSet<QByteArray> selected;
    for (const QListWidgetItem* item : selectedItems())
        selected.insert(browser::listedNameOf(*item).bytes);
    const QByteArray focused = currentItem() ? browser::listedNameOf(*currentItem()).bytes : QByteArray();

    clear();
    for (const browser::ListedName& file : files)
        addItem(itemOf(file));
    QItemSelection selection;
    for (int row = 0; row < files.size(); ++row) {
        if (!selected.contains(files[row].bytes))
            continue;
        // Neighbouring selected rows become one range: with rows 2, 3 and 4 selected, `last`
        // reaches 4, one range is added and the outer loop goes on at 5.
        int last = row;
        while (last + 1 < files.size() && selected.contains(files[last + 1].bytes))
            ++last;
        selection.select(model()->index(row, 0), model()->index(last, 0));
        row = last;
    }
    for (int row = 0; row < files.size(); ++row) {
        if (files[row].bytes != focused)
            continue;
        // NoUpdate moves the focus without selecting the row, as a focused item need not be
        // selected.
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
        break;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}
