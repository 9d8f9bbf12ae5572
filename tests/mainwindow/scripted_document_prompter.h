#pragma once
// A document prompter for tests: it records every save dialog, print
// dialog, printer setup and batch progress it is asked for, and answers as
// the test says. Unless told otherwise it cancels every dialog and never
// stops a batch.

#include "mainwindow/document_prompter.h"

#include <QPrinter>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace window_test {

class ScriptedDocumentPrompter : public DocumentPrompter {
public:
    struct ProgressStep {
        int done;
        QString next;
    };
    struct ProgressRun {
        int total = 0;
        std::vector<ProgressStep> steps;
    };

    // Save dialog: the answers in turn; an empty answer, or none left, cancels.
    std::deque<QString> saveAnswers;
    std::vector<SaveDialogRequest> saveRequests;

    // Print dialog: `onPrint` sets the printer up as the user would and
    // says whether to print; without it the dialog is cancelled.
    std::function<bool(QPrinter&)> onPrint;
    std::vector<QAbstractPrintDialog::PrintDialogOptions> printOptions;

    // Printer setup: `onSetup` changes the printer as the user would.
    std::function<bool(QPrinter&)> onSetup;
    std::vector<QPrinter*> setupPrinters;

    // Batch progress: the batch is stopped before the entry that would make
    // `done` equal `cancelAt` (-1: never).
    int cancelAt = -1;
    std::vector<ProgressRun> progressRuns;

    QString saveFileName(QWidget*, const SaveDialogRequest& request) override
    {
        saveRequests.push_back(request);
        if (saveAnswers.empty())
            return {};
        QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    bool printDialog(QWidget*, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override
    {
        printOptions.push_back(options);
        return onPrint ? onPrint(printer) : false;
    }

    bool printerSetup(QWidget*, QPrinter& printer) override
    {
        setupPrinters.push_back(&printer);
        return onSetup ? onSetup(printer) : false;
    }

    std::unique_ptr<BatchProgress> batchProgress(QWidget*, int total) override
    {
        progressRuns.push_back({total, {}});
        return std::make_unique<Progress>(*this, progressRuns.size() - 1);
    }

private:
    class Progress : public BatchProgress {
    public:
        Progress(ScriptedDocumentPrompter& owner, std::size_t run) : owner_(owner), run_(run) {}
        bool advance(int done, const QString& next) override
        {
            owner_.progressRuns[run_].steps.push_back({done, next});
            return done != owner_.cancelAt;
        }

    private:
        ScriptedDocumentPrompter& owner_;
        std::size_t run_;
    };
};

}  // namespace window_test
