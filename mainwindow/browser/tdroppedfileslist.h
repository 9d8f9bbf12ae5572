// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The list of dropped names: bare file names kept sorted without regard to
// case; several may be selected. Each item keeps the bytes of its name
// (browser::NameBytesRole), which open its file.

#include "listed_name.h"

#include <QListWidget>
#include <QStringList>

namespace browser {
class ListItemDelegate;
}

class TDroppedFilesList : public QListWidget {
    Q_OBJECT

public:
    explicit TDroppedFilesList(QWidget* parent = nullptr);

    // Adds `name` in its sorted place.
    void addName(const browser::ListedName& name);
    // A name given as text: its bytes are the text as the system spells it.
    void addName(const QString& name);
    // The names in the order shown.
    QStringList names() const;
    // The text of the focused item; empty when there is none.
    QString focusedName() const;
    // The focused item's name with its bytes; empty when there is none.
    browser::ListedName focusedListedName() const;
    // The name of the item at `row`, with its bytes.
    browser::ListedName nameAt(int row) const;

    int itemHeight() const;
    void setItemHeight(int height);

signals:
    // The selection changed by mouse or keyboard.
    void selectionClicked();
    // An item was double-clicked.
    void nameDoubleClicked();

private:
    browser::ListItemDelegate* delegate_;
};
