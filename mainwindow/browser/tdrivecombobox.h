// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The drive box: the mounted volumes, "/" first, each shown by its root path
// (and its label when it has one). A drive is a volume's root path.
//
// It remembers the last folder shown on each volume, so that choosing a
// volume again can go back there. Choosing a drive only emits driveChosen;
// moving the directory list (and reporting a volume that cannot be entered)
// is up to the window.

#include "drive_folders.h"

#include <QComboBox>
#include <QStringList>

class TDirectoryListBox;

class TDriveComboBox : public QComboBox {
    Q_OBJECT

public:
    static constexpr int RootRole = Qt::UserRole;

    // Lists the volumes and selects the drive of the working folder.
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // The selected drive ("/" when none is).
    QString drive() const;
    // Selects the drive `root`, rereading the volumes when it is not listed;
    // false when there is no such volume. Emits no driveChosen.
    bool setDrive(const QString& root);
    QStringList drives() const;
    // Rereads the mounted volumes, keeping the selected drive when it is
    // still there.
    void refreshDrives();

    // The drive that holds `folder` (absolute): the longest listed root that
    // is the folder or lies above it.
    QString driveOfFolder(const QString& folder) const;

    void setFolderOfDrive(const QString& root, const QString& folder);
    // The last folder shown on `root` while it still can be entered, else
    // `root` itself.
    QString folderOfDrive(const QString& root) const;
    // Remembers `folder` as the last folder of its drive.
    void rememberFolder(const QString& folder);
    // Remembers the folder `list` shows now and every folder it moves to.
    // The selected drive is left alone. Not owned.
    void followDirectoryList(TDirectoryListBox* list);

signals:
    // The user chose a drive (the drive is selected already).
    void driveChosen(const QString& root);

private:
    void driveActivated(int index);

    browser::DriveFolders folders_;
};
