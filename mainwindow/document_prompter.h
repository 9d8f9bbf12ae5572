#pragma once
// The modal dialogs of saving and printing: the save dialog, the print
// dialog, the printer setup and the progress of a batch. Like message boxes
// (platform::Prompter), they go through one installed prompter, so that a
// test can answer them from a script.
//
// The prompter in use is, in this order: the one installed with
// DocumentPrompterInstallation; else the installed platform::Prompter when
// it is a DocumentPrompter too; else the default, which shows QFileDialog,
// QPrintDialog, QPageSetupDialog and QProgressDialog.

#include <QAbstractPrintDialog>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// What the save dialog proposes. The dialog adds `defaultSuffix` to a typed
// name without an extension and replaces an existing file without asking.
struct SaveDialogRequest {
    QString folder;         // the folder shown first
    QString fileName;       // the proposed name, without a folder
    QString filter;         // a Qt name filter, e.g. "Text (*.txt)"
    QString defaultSuffix;  // without the dot
};

// The progress of a batch, shown while it runs.
class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    // Called before each entry (`done` entries of `total` are finished,
    // `next` names the entry about to start) and once at the end with
    // done == total and an empty `next`. False once the user has asked to
    // stop: the batch then ends before `next`.
    virtual bool advance(int done, const QString& next) = 0;
};

class DocumentPrompter {
public:
    virtual ~DocumentPrompter() = default;
    // Shows the save dialog; the chosen path, or empty when the user cancelled.
    virtual QString saveFileName(QWidget* owner, const SaveDialogRequest& request) = 0;
    // Shows the print dialog over `printer` with `options`; true when the
    // user chose to print. The choices (printer, range, copies) stay in `printer`.
    virtual bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) = 0;
    // Shows the printer setup over `printer`; what is chosen stays in `printer`.
    virtual bool printerSetup(QWidget* owner, QPrinter& printer) = 0;
    // The progress display of a batch of `total` entries.
    virtual std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) = 0;
};

DocumentPrompter& currentDocumentPrompter();

// Installs a document prompter (not owned) for the life of this object; the
// one installed before comes back afterwards.
class DocumentPrompterInstallation {
public:
    explicit DocumentPrompterInstallation(DocumentPrompter& prompter);
    ~DocumentPrompterInstallation();
    DocumentPrompterInstallation(const DocumentPrompterInstallation&) = delete;
    DocumentPrompterInstallation& operator=(const DocumentPrompterInstallation&) = delete;

private:
    DocumentPrompter* previous_;
};
