// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filters/filter_grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

#include <array>
#include <functional>
#include <utility>

namespace {

// Builds a string grid with fixed cells on top of a table that has only the editable cells,
// shifting each grid coordinate by one to reach the table's items and headers. Typing goes from
// the line editor through the delegate into the cell at once. A dragged row header is first put
// back, then the row's items are moved, so visual and logical row numbers stay equal. Releases
// over the cells, headers and corner all end in the one mouseReleased signal.
constexpr int kDataRows = FilterGrid::kRowCount - 1;
constexpr int kDataColumns = FilterGrid::kColumnCount - 1;

// A header that reports a released mouse button after it has handled it
// (after the section move that ends a drag).
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent, std::function<void()> released)
        : QHeaderView(orientation, parent), released_(std::move(released))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QHeaderView::mouseReleaseEvent(event);
        released_();
    }

private:
    std::function<void()> released_;
};

// The in-place editor writes its text into the cell at every change, as the
// string grid's does; and an editor whose text is already the cell's is not
// reset (which would move its cursor to the end).
class LiveEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            auto* self = const_cast<LiveEditDelegate*>(this);
            // textEdited fires for the user's typing but not for setText, so filling the editor
            // does not commit back. The const_cast is needed because createEditor is const and a
            // signal is emitted on the delegate.
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Each commit changes the item, and the view answers by calling this for the open editor;
        // the texts are then equal and the cursor stays where the user is typing.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

QTableWidgetItem* newFixedItem()
{
    auto* item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

}  // namespace

FilterGrid::FilterGrid(QWidget* parent) : QTableWidget(kDataRows, kDataColumns, parent)
{
    const auto released = [this] { emit mouseReleased(); };
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this, released));
    setVerticalHeader(new GridHeader(Qt::Vertical, this, released));
    setItemDelegate(new LiveEditDelegate(this));

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The style's own minimum section size would otherwise stop columns and rows from being
        // made very narrow.
        header->setMinimumSectionSize(1);
    }
    // Rows can be moved by dragging their fixed cell.
    verticalHeader()->setSectionsMovable(true);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &FilterGrid::onRowHeaderMoved);

    for (int r = 0; r < kDataRows; ++r) {
        setVerticalHeaderItem(r, newFixedItem());  // empty until FormCreate or a mouse-up numbers it
        for (int c = 0; c < kDataColumns; ++c)
            setItem(r, c, new QTableWidgetItem);
    }
    for (int c = 0; c < kDataColumns; ++c)
        setHorizontalHeaderItem(c, newFixedItem());

    // Range selection, editor always shown, Tab moves between cells.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(false);
    setAcceptDrops(false);

    // QTableView has no accessor for its corner button, so it is found as a child, and its
    // releases are seen through eventFilter.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);
}

// Returns null outside the grid and for the corner (0, 0), which has no item. For example, (2, 10)
// is the table's item(9, 1), (0, 3) is the row header item 2, and (1, 0) is the column header item
// 0.
QTableWidgetItem* FilterGrid::itemAt(int col, int row) const
{
    if (col < 0 || col >= kColumnCount || row < 0 || row >= kRowCount || (col == 0 && row == 0))
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    if (col == 0)
        return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QString FilterGrid::cell(int col, int row) const
{
    const QTableWidgetItem* it = itemAt(col, row);
    return it ? it->text() : QString();
}

void FilterGrid::setCell(int col, int row, const QString& text)
{
    if (QTableWidgetItem* it = itemAt(col, row))
        it->setText(text);
}

void FilterGrid::setGridColumnWidth(int col, int width)
{
    if (col == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - 1, width);
}

int FilterGrid::gridColumnWidth(int col) const
{
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

// Moves the items themselves rather than their texts. They are taken out before removeRow, which
// would delete items still in the table. The target needs no correction for the removed row:
// moving 3 to 5 removes index 2 and inserts at index 4, which is grid row 5 again. Out-of-range
// rows, including the heading row 0, are ignored.
void FilterGrid::moveGridRow(int from, int to)
{
    if (from == to || from < 1 || from >= kRowCount || to < 1 || to >= kRowCount)
        return;
    const int source = from - 1;
    const int target = to - 1;
    // Read before the row is removed, since the removal can change the current cell; it is -1 when
    // there is none, and column 0 is then used.
    const int column = std::max(currentColumn(), 0);

    std::array<QTableWidgetItem*, kDataColumns> cells{};
    for (int c = 0; c < kDataColumns; ++c)
        cells[c] = takeItem(source, c);
    QTableWidgetItem* number = takeVerticalHeaderItem(source);

    removeRow(source);
    insertRow(target);
    for (int c = 0; c < kDataColumns; ++c)
        setItem(target, c, cells[c] ? cells[c] : new QTableWidgetItem);
    setVerticalHeaderItem(target, number ? number : newFixedItem());
    setCurrentCell(target, column);
}

// A drag from visual index 1 to 4 arrives with these two values; the section goes back from 4 to
// 1, then grid row 2 is moved to 5. Without the first step the header's mapping and the moved
// items would both shift the row on screen.
void FilterGrid::onRowHeaderMoved(int /*logicalIndex*/, int oldVisualIndex, int newVisualIndex)
{
    // moveSection emits sectionMoved itself, which comes straight back here; the flag stops that
    // second call from moving a row.
    if (restoringHeader_)
        return;
    // Put the header back into its natural order, then move the row itself.
    restoringHeader_ = true;
    verticalHeader()->moveSection(newVisualIndex, oldVisualIndex);
    restoringHeader_ = false;
    moveGridRow(oldVisualIndex + 1, newVisualIndex + 1);
}

void FilterGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    emit mouseReleased();
}

void FilterGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Later, once the focus change (an editor closing, a Tab) has run its course.
    QTimer::singleShot(0, this, [this] {
        // By the time this runs the focus may have left again or an editor may already be open,
        // and an empty selection of current cell has nothing to edit.
        if (hasFocus() && state() != EditingState && currentIndex().isValid())
            edit(currentIndex());
    });
}

bool FilterGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        emit mouseReleased();
    // The release is only observed: the event goes on to the base class, whose answer decides
    // whether the watched object still gets it.
    return QTableWidget::eventFilter(watched, event);
}
