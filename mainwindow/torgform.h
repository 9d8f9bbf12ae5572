#pragma once
// The view window: the current file as it lies on disk ("Oliginal") or a
// copy of the editor's text ("DeCode Text"). Always modal, always on top;
// it comes back where it was last closed.

#include "settings/tregio.h"

#include <QDialog>

class QPushButton;
class QMenu;
class QAction;
class ShownLinesView;
class TForm1;

class TOrgForm : public QDialog {
    Q_OBJECT
public:
    TOrgForm();
    ~TOrgForm() override;

    // The window whose current file, view mode and editor it shows.
    void setMainWindow(TForm1* mainWindow) { main_ = mainWindow; }
    // True while Memo0 is still looking for the lines of a long text.
    bool filling() const;

    QWidget* Panel1 = nullptr;
    QPushButton* Close1 = nullptr;
    ShownLinesView* Memo0 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Close2 = nullptr;
    TRegIO* RegIO1 = nullptr;

    void FormShow();
    void FormClose();
    void Close1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void showRawFile(const QString& path);
    void copyEditorText();

    TForm1* main_ = nullptr;
};
