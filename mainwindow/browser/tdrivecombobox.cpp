// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "tdrivecombobox.h"

#include "folder_access.h"
#include "tdirectorylistbox.h"
#include "volume_roots.h"

namespace {

// Offers the mounted volumes in a combo box and finds them again by the root path each row keeps
// under RootRole, not by the text shown. A user's choice leaves as driveChosen, while setDrive()
// and refreshDrives() change the selection silently. Separately, folders_ collects the last folder
// of each drive as the directory list moves.
QString volumeText(const browser::Volume& volume)
{
    // A root "/mnt/x" labelled "Data" reads "/mnt/x [Data]"; a label that only repeats the root is
    // left out.
    if (volume.displayName.isEmpty() || volume.displayName == volume.root)
        return volume.root;
    return volume.root + QStringLiteral(" [") + volume.displayName + QLatin1Char(']');
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    refreshDrives();
    setDrive(driveOfFolder(browser::currentWorkingFolder()));
    // activated comes only from the user's choice, not from setCurrentIndex(), and also when the
    // drive already selected is chosen again.
    connect(this, &QComboBox::activated, this, &TDriveComboBox::driveActivated);
}

QString TDriveComboBox::drive() const
{
    const QString root = currentData(RootRole).toString();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

bool TDriveComboBox::setDrive(const QString& root)
{
    // A volume mounted since the last reading is found this way; the second search decides.
    if (findData(root, RootRole) < 0)
        refreshDrives();
    const int index = findData(root, RootRole);
    if (index < 0)
        return false;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    return true;
}

QStringList TDriveComboBox::drives() const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots.append(itemData(i, RootRole).toString());
    return roots;
}

void TDriveComboBox::refreshDrives()
{
    // Has to be read before clear(), which drops the selection and the row data.
    const QString selected = currentData(RootRole).toString();
    const QSignalBlocker blocker(this);
    clear();
    // addItem() stores its second argument under Qt::UserRole, the same role as RootRole.
    for (const browser::Volume& volume : browser::mountedVolumes())
        addItem(volumeText(volume), volume.root);
    const int index = findData(selected, RootRole);
    setCurrentIndex(index >= 0 ? index : 0);
}

QString TDriveComboBox::driveOfFolder(const QString& folder) const
{
    return browser::volumeRootOf(folder, drives());
}

void TDriveComboBox::setFolderOfDrive(const QString& root, const QString& folder)
{
    folders_.setFolderOfDrive(root, folder);
}

QString TDriveComboBox::folderOfDrive(const QString& root) const
{
    return folders_.folderOfDrive(root);
}

void TDriveComboBox::rememberFolder(const QString& folder)
{
    const QString root = driveOfFolder(folder);
    // No listed drive holds the folder when the root is empty, and nothing is remembered then.
    if (!root.isEmpty())
        folders_.setFolderOfDrive(root, folder);
}

void TDriveComboBox::followDirectoryList(TDirectoryListBox* list)
{
    // The signal reports only later moves, so the folder shown now is taken here.
    rememberFolder(list->directory());
    connect(list, &TDirectoryListBox::directoryChanged, this, &TDriveComboBox::rememberFolder);
}

void TDriveComboBox::driveActivated(int index)
{
    emit driveChosen(itemData(index, RootRole).toString());
}
