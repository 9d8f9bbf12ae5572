// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Draws the items of the browser's lists: every item the same height (the
// item height, or the line height of the list's font when that is taller),
// and each indented by its depth (the integer in DepthRole, 0 when unset).

#include <QStyledItemDelegate>

namespace browser {

class ListItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int DepthRole = Qt::UserRole + 1;
    static constexpr int IndentPerLevel = 12;

    explicit ListItemDelegate(int itemHeight, QObject* parent = nullptr);

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height) { itemHeight_ = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int itemHeight_;
};

}  // namespace browser
