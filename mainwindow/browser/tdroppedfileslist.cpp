/*
 * Keeps a list of names in order by letting the widget's own sorting call the comparison of a
 * custom item type. Names must enter through addName, which creates items of that type; changes of
 * selection and double clicks are passed on as the class's own signals.
 */
#include "tdroppedfileslist.h"

#include "list_item_delegate.h"

namespace {

// An item that sorts by its text without regard to case (names equal but
// for case in a fixed order, upper case first).
class NameItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override
    {
        // This puts "b" between "A" and "C", where a plain text comparison would put it after
        // both.
        const int order = QString::compare(text(), other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

}  // namespace

TDroppedFilesList::TDroppedFilesList(QWidget* parent) : QListWidget(parent), delegate_(new browser::ListItemDelegate(16, this))
{
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(true);
    connect(this, &QListWidget::itemSelectionChanged, this, &TDroppedFilesList::selectionClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDroppedFilesList::nameDoubleClicked);
}

void TDroppedFilesList::addName(const QString& name)
{
    // The list takes ownership of the item and, with sorting enabled, places it on insertion.
    addItem(new NameItem(name));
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
    // The current item need not be selected, so this name may lie outside the selection.
    const QListWidgetItem* focused = currentItem();
    return focused ? focused->text() : QString();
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
