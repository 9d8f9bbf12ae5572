// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "list_item_delegate.h"

#include <algorithm>

namespace browser {
namespace {

// Adds an indent by depth and a minimum row height to the stock item drawing. sizeHint() widens an
// item by the same amount by which paint() moves its left edge, so an indented label keeps its
// natural width. Depth 3, for example, gives 3 * 12 = 36 pixels.
int indentOf(const QModelIndex& index)
{
    return index.data(ListItemDelegate::DepthRole).toInt() * ListItemDelegate::IndentPerLevel;
}

}  // namespace

ListItemDelegate::ListItemDelegate(int itemHeight, QObject* parent) : QStyledItemDelegate(parent), itemHeight_(itemHeight) {}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    return {natural.width() + indentOf(index), std::max(itemHeight_, option.fontMetrics.height())};
}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, indented, index);
}

}  // namespace browser
