// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A prompter for tests: it records every dialog it is asked to show and
// answers as the test has said, each kind of dialog on its own:
//
// - Message boxes: from a list of answers given in advance. When the list
//   is used up, a box with only an OK button is answered IDOK and a
//   question IDCANCEL.
// - Font dialogs: from their own list, with the font they were opened on
//   recorded; a font is chosen, nullopt cancels. When the list is used up,
//   the dialog is cancelled.
// - Save dialogs: from a list of paths; an empty path, or none left, cancels.
// - Print dialogs and printer setups: a function sets the printer up as the
//   user would and says whether to print (or to keep the setup); without
//   one the dialog is cancelled.
// - Batch progress: every step is recorded; the batch runs to its end
//   unless told to stop at a step.

#include "platform/prompter.h"

#include <QFont>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MessageBoxCall {
    QWidget* owner = nullptr;
    QString text;  // as the box shows it
    QString caption;
    unsigned flags = 0;
};

struct FontDialogCall {
    QWidget* owner = nullptr;
    QFont initialFont;
};

struct SaveDialogCall {
    QWidget* owner = nullptr;
    SaveDialogRequest request;
};

struct PrintDialogCall {
    QWidget* owner = nullptr;
    QPrinter* printer = nullptr;
    QAbstractPrintDialog::PrintDialogOptions options;
};

struct PrinterSetupCall {
    QWidget* owner = nullptr;
    QPrinter* printer = nullptr;
};

struct ProgressStep {
    int done = 0;
    QString next;
};

struct ProgressRun {
    QWidget* owner = nullptr;
    int total = 0;
    std::vector<ProgressStep> steps;
    int hides = 0;  // how often the display was hidden
};

class ScriptedPrompter : public Prompter {
public:
    // Sets a printer up as the user would; true to print (or keep the setup).
    using PrinterChoice = std::function<bool(QPrinter&)>;

    explicit ScriptedPrompter(std::vector<int> answers = {});

    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;
    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }

    bool chooseFont(QWidget* owner, QFont& font) override;
    void answerFontDialogs(std::vector<std::optional<QFont>> answers);
    const std::vector<FontDialogCall>& fontDialogs() const { return fontDialogs_; }

    QString saveFileName(QWidget* owner, const SaveDialogRequest& request) override;
    void answerSaveDialogs(std::vector<QString> paths);
    const std::vector<SaveDialogCall>& saveDialogs() const { return saveDialogs_; }

    bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override;
    void answerPrintDialogs(PrinterChoice choice) { printChoice_ = std::move(choice); }
    const std::vector<PrintDialogCall>& printDialogs() const { return printDialogs_; }

    bool printerSetup(QWidget* owner, QPrinter& printer) override;
    void answerPrinterSetups(PrinterChoice choice) { setupChoice_ = std::move(choice); }
    const std::vector<PrinterSetupCall>& printerSetups() const { return printerSetups_; }

    std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) override;
    // Stops every later batch before the entry that would make `done` equal
    // `stopAt`, as when the user pressed the stop button while the entry
    // before it ran.
    void stopBatchesAt(int stopAt) { stopAt_ = stopAt; }
    const std::vector<ProgressRun>& progressRuns() const { return progressRuns_; }

private:
    class Progress;

    std::deque<int> answers_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::vector<FontDialogCall> fontDialogs_;
    std::deque<QString> saveAnswers_;
    std::vector<SaveDialogCall> saveDialogs_;
    PrinterChoice printChoice_;
    std::vector<PrintDialogCall> printDialogs_;
    PrinterChoice setupChoice_;
    std::vector<PrinterSetupCall> printerSetups_;
    std::optional<int> stopAt_;
    std::vector<ProgressRun> progressRuns_;
};

}  // namespace platform
