// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The prompter of a program without a display. A box is written to the
// error stream as "caption: text"; an OK/Cancel box then asks "[y/N]" and
// reads one line from the input: "y" or "yes" (any case) is OK, anything
// else, an empty line, end of input or no input at all is Cancel.
//
// The other dialogs cannot be shown without a display: each is cancelled at
// once, and a batch runs to its end without a progress display.

#include "platform/prompter.h"

#include <istream>
#include <ostream>

namespace platform {

class TerminalPrompter : public Prompter {
public:
    TerminalPrompter(std::istream& input, std::ostream& output) : input_(input), output_(output) {}
    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;
    bool chooseFont(QWidget* owner, QFont& font) override;
    QString saveFileName(QWidget* owner, const SaveDialogRequest& request) override;
    bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override;
    bool printerSetup(QWidget* owner, QPrinter& printer) override;
    std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) override;

private:
    std::istream& input_;
    std::ostream& output_;
};

}  // namespace platform
