// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The file list: the regular files of one folder whose names match the mask
// (see browser::FileMask), sorted without regard to case; hidden files are
// left out. Several items may be selected.
//
// Linked to a directory list (TDirectoryListBox::setFileList), it always
// shows that list's folder, and pointing it at another folder moves the
// directory list there. Filling the list anew emits `changed` once, after
// the list is complete; a new folder or a new mask fills it anew.
//
// Each item keeps the bytes of its name (browser::NameBytesRole), which
// open its file. The list follows its folder (browser::FolderWatch): files
// created, removed or renamed there come and go without a refill, and
// without any signal; the other items keep their selection and the focus.

#include "listed_name.h"

#include <QListWidget>
#include <QPointer>
#include <QString>

class TDirectoryListBox;

namespace browser {
class FolderWatch;
class ListItemDelegate;
struct ListingChanges;
}

class TFileListBox : public QListWidget {
    Q_OBJECT

public:
    // Starts on the process's working folder with the mask "*.*".
    explicit TFileListBox(QWidget* parent = nullptr);

    // The folder shown: absolute, no trailing "/" (except "/" itself).
    QString directory() const { return directory_; }

    // Points the list at `path` (relative paths count from the folder
    // shown). When a linked directory list is not there yet, it moves there
    // (which makes the folder the working folder and fills this list anew);
    // without a link this list fills itself. An empty path and the folder
    // already shown change nothing. False when the folder cannot be entered;
    // nothing moves then.
    bool setDirectory(const QString& path);

    QString mask() const { return mask_; }
    // A mask different from the present one fills the list anew.
    void setMask(const QString& mask);

    // Fills the list anew from its folder.
    void reload();

    // The full path of the focused item when it is selected; empty when
    // there is no focused item or it is not selected.
    QString fileName() const;
    // The name of that same item, with its bytes; empty when fileName() is.
    browser::ListedName chosenName() const;
    // The name of the item at `row`, with its bytes.
    browser::ListedName nameAt(int row) const;

    TDirectoryListBox* directoryList() const;

    int itemHeight() const;
    void setItemHeight(int height);

signals:
    // The focused item changed, or the list was filled anew.
    void changed();
    // The selection changed by mouse or keyboard.
    void selectionClicked();
    // An item was double-clicked.
    void fileDoubleClicked();

private:
    friend class TDirectoryListBox;

    // Shows `folder` (absolute, clean) without asking the directory list.
    void showFolder(const QString& folder);
    void fill();
    // Brings the items in line with `files`, a new listing of the folder
    // that differs from the one shown by `changes`.
    void followListing(const QList<browser::ListedName>& files, const browser::ListingChanges& changes);
    void replaceItems(const QList<browser::ListedName>& files);

    QString directory_;
    QString mask_;
    QPointer<TDirectoryListBox> directoryList_;
    browser::ListItemDelegate* delegate_;
    browser::FolderWatch* watch_;
};
