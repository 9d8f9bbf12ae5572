// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The prompter of a program with a display: the real Qt dialogs. Message
// boxes and the font dialog are in dialog_prompter.cpp, the save, print and
// printer setup dialogs in document_dialogs.cpp, the progress of a batch in
// progress_dialog.cpp.

#include "platform/prompter.h"

namespace platform {

class DialogPrompter : public Prompter {
public:
    // The icon, the buttons and the title follow the flags; a system-modal
    // box is application-modal and stays on top of other windows.
    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;

    bool chooseFont(QWidget* owner, QFont& font) override;

    QString saveFileName(QWidget* owner, const SaveDialogRequest& request) override;

    // Without an installed printer, a message box (through the current
    // prompter) says first that only printing to a file is possible.
    bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override;

    // The page setup of `printer`.
    bool printerSetup(QWidget* owner, QPrinter& printer) override;

    // A window-modal progress dialog with a stop button; it shows itself
    // only when the batch takes longer than half a second.
    std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) override;
};

}  // namespace platform
