// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The directory list: the folders from the root down to the current folder,
// each level indented one step further, then the current folder's
// subfolders (sorted without regard to case; hidden ones left out).
//
// A double click or Enter on an item opens that folder. Moving to a folder
// makes it the process's working folder, has the linked file list show it,
// and then emits directoryChanged. A folder that cannot be entered leaves
// the list where it was: setDirectory returns false, and an item the user
// opens gives an error box.
//
// The highlight (the selection) always marks the folder shown, the folder
// that names count from and files are saved in: clicks and keys move only
// the focus, to the folder that Enter would open, and after a folder could
// not be opened the focus comes back to the folder shown.

#include <QListWidget>
#include <QPointer>
#include <QString>

class TFileListBox;

namespace browser {
class ListItemDelegate;
}

class TDirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int PathRole = Qt::UserRole;

    // Starts on the process's working folder.
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The folder shown: absolute, no trailing "/" (except "/" itself).
    QString directory() const { return directory_; }

    // Moves to `path` (relative paths count from the folder shown). True when
    // the list shows that folder afterwards; moving to the folder already
    // shown changes nothing and emits nothing.
    bool setDirectory(const QString& path);

    // Rereads the folder shown (its subfolders may have changed) and the
    // linked file list with it; emits nothing.
    void reload();

    // The file list that always shows this list's folder; it is refilled at
    // once. Not owned.
    void setFileList(TFileListBox* fileList);
    TFileListBox* fileList() const;

    int itemHeight() const;
    void setItemHeight(int height);

signals:
    // The folder changed, by the user or by setDirectory.
    void directoryChanged(const QString& folder);
    // A click on an item or beside the items, or a keyboard move to another
    // item.
    void clickedByUser();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    void fillItems();
    void addFolderItem(const QString& path, const QString& label, int depth, bool open);
    // Highlights the folder shown and gives it the focus.
    void focusFolderShown();

    QString directory_;
    int shownRow_ = -1;  // the row of the folder shown
    bool pressedBesideItems_ = false;
    QPointer<TFileListBox> fileList_;
    browser::ListItemDelegate* delegate_;
};
