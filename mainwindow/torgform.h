// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The view window: the current file as it lies on disk ("Oliginal") or a
// copy of the editor's text ("DeCode Text"). Always modal, always on top;
// it comes back where it was last closed. The main window hands it, in one
// call, everything it shows.

#include "mainwindow/shown_lines.h"
#include "mainwindow/view_mode.h"
#include "settings/tregio.h"

#include <QDialog>
#include <QFont>
#include <QPlainTextEdit>

#include <memory>

class QPushButton;
class QMenu;
class QAction;
class FindBar;
class ShownLinesView;

// What the view window shows when it opens.
struct OrgFormView {
    ViewMode mode = ViewMode::original;
    QString fileName;                        // the current file's name, for the caption
    QByteArray filePath;                     // the system's bytes, read from disk in ViewMode::original
    std::unique_ptr<ShownLines> editorText;  // shown in ViewMode::decodedText
    QFont font;                              // its face and size are given to Memo0
    QPlainTextEdit::LineWrapMode wrap = QPlainTextEdit::NoWrap;
};

class TOrgForm : public QDialog {
    Q_OBJECT
public:
    TOrgForm();
    ~TOrgForm() override;

    // Shows `view` modally; returns once the window is closed.
    void showView(OrgFormView view);
    // Sets what the window shows the next time it opens, by showView() or
    // by show().
    void setView(OrgFormView view);
    // True while Memo0 is still looking for the lines of a long text.
    bool filling() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // The zoom keys of Memo0 work wherever the focus is in the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void Close1Click();

    ShownLinesView* Memo0 = nullptr;
    // Under Memo0, opened with Ctrl+F; closed whenever the window closes.
    FindBar* FindBar0 = nullptr;
    std::unique_ptr<TRegIO> RegIO1;
    OrgFormView view_;
};
