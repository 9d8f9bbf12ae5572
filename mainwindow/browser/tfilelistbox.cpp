#include "tfilelistbox.h"

#include "folder_access.h"
#include "folder_scan.h"
#include "list_item_delegate.h"
#include "path_parts.h"
#include "tdirectorylistbox.h"

namespace {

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
      delegate_(new browser::ListItemDelegate(16, this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QListWidget::currentRowChanged, this, &TFileListBox::changed);
    connect(this, &QListWidget::itemSelectionChanged, this, &TFileListBox::selectionClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &TFileListBox::fileDoubleClicked);
    fill();
}

bool TFileListBox::setDirectory(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QString folder = browser::absoluteFolderPath(directory_, path);
    if (directoryList_)
        return directoryList_->setDirectory(folder);
    if (folder == directory_)
        return true;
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

void TFileListBox::showFolder(const QString& folder)
{
    directory_ = folder;
    fill();
}

void TFileListBox::fill()
{
    const QList<browser::ListedName> files = browser::listMatchingFiles(directory_, mask_);
    {
        const QSignalBlocker blocker(this);
        clear();
        for (const browser::ListedName& file : files)
            addItem(itemOf(file));
    }
    emit changed();
}
