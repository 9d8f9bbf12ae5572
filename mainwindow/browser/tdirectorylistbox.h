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
    // A click on an item, or a keyboard move to another item.
    void clickedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    void fillItems();
    void addFolderItem(const QString& path, const QString& label, int depth, bool open);

    QString directory_;
    QPointer<TFileListBox> fileList_;
    browser::ListItemDelegate* delegate_;
};
