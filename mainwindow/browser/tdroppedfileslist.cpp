// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "tdroppedfileslist.h"

#include "list_item_delegate.h"

namespace {

// An item that sorts in the order of the browser's lists (without regard
// to case, names that read alike by their bytes).
class NameItem : public QListWidgetItem {
public:
    // Keeps file names in a sorted list with extended selection. Each name becomes a NameItem that
    // carries the text and the bytes, and its operator< rebuilds both as a ListedName so that the
    // widget sorts by listsBefore(). The ListedName getters give the bytes back with the text,
    // while names() and focusedName() give the text alone.
    explicit NameItem(const browser::ListedName& name) : QListWidgetItem(name.shown)
    {
        setData(browser::NameBytesRole, name.bytes);
    }

    bool operator<(const QListWidgetItem& other) const override
    {
        return browser::listsBefore(browser::listedNameOf(*this), browser::listedNameOf(other));
    }
};

}  // namespace

TDroppedFilesList::TDroppedFilesList(QWidget* parent) : QListWidget(parent), delegate_(new browser::ListItemDelegate(16, this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With sorting on, addItem() puts each name at its sorted place, so a new name's row is not
    // simply the last one.
    setSortingEnabled(true);
    // This comes for selection changes made by keys or by code too, not just for clicks.
    connect(this, &QListWidget::itemSelectionChanged, this, &TDroppedFilesList::selectionClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDroppedFilesList::nameDoubleClicked);
}

void TDroppedFilesList::addName(const browser::ListedName& name)
{
    // The list takes ownership of the item.
    addItem(new NameItem(name));
}

void TDroppedFilesList::addName(const QString& name)
{
    addName(browser::listedNameOf(name));
}

QStringList TDroppedFilesList::names() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all.append(item(i)->text());
    return all;
}

QString TDroppedFilesList::focusedName() const
{
    const QListWidgetItem* focused = currentItem();
    return focused ? focused->text() : QString();
}

browser::ListedName TDroppedFilesList::focusedListedName() const
{
    const QListWidgetItem* focused = currentItem();
    // Without a current item the result is an empty ListedName, for which isEmpty() is true.
    return focused ? browser::listedNameOf(*focused) : browser::ListedName();
}

browser::ListedName TDroppedFilesList::nameAt(int row) const
{
    // item() gives null for a row out of range, which yields an empty name as well.
    const QListWidgetItem* at = item(row);
    return at ? browser::listedNameOf(*at) : browser::ListedName();
}

int TDroppedFilesList::itemHeight() const
{
    return delegate_->itemHeight();
}

void TDroppedFilesList::setItemHeight(int height)
{
    delegate_->setItemHeight(height);
    doItemsLayout();
}
