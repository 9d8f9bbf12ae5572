/*
 * Shows the Qt dialogs for saving, printing and batch progress, and decides which prompter answers
 * a request. Callers ask currentDocumentPrompter() and get the installed object, or the platform
 * prompter if it can do this too, or the Qt dialogs. The installed pointer lives in one function
 * static, which DocumentPrompterInstallation swaps and restores.
 */
#include "mainwindow/document_prompter.h"

#include "platform/code_page.h"
#include "platform/prompter.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace {

// Shown only when the batch takes longer than this.
constexpr int kProgressDelayMs = 500;
// Once shown, the dialog (and with it the window below, which repaints its
// editor) is brought up to date at most this often: every update lets the
// pending events run, which costs more than decoding a small file.
constexpr int kProgressIntervalMs = 100;

class DialogBatchProgress : public BatchProgress {
public:
    DialogBatchProgress(QWidget* owner, int total)
        : dialog_(QString(), QStringLiteral("中止"), 0, total, owner), total_(total)
    {
        dialog_.setWindowTitle(QStringLiteral("Sorafumi"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(kProgressDelayMs);
        // Reaching the maximum would otherwise reset the dialog, and a reset clears wasCanceled(),
        // which advance() still reads after the last setValue().
        dialog_.setAutoReset(false);
    }

    bool advance(int done, const QString& next) override
    {
        const bool last = done >= total_;
        // The timer is invalid before the first call, so that one always updates, as does the
        // last. Calls in between within 100 ms only report a cancel already noticed.
        if (!last && sinceUpdate_.isValid() && sinceUpdate_.elapsed() < kProgressIntervalMs)
            return !dialog_.wasCanceled();
        sinceUpdate_.start();
        // `done` counts finished entries, so the entry about to start is done + 1: with 0 of 3
        // done the label says 1 / 3. The last call has no next entry and keeps the label.
        if (!last)
            dialog_.setLabelText(QStringLiteral("保存しています (%1 / %2)\n%3").arg(done + 1).arg(total_).arg(next));
        dialog_.setValue(done);
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
    int total_;
    QElapsedTimer sinceUpdate_;
};

class DialogDocumentPrompter : public DocumentPrompter {
public:
    QString saveFileName(QWidget* owner, const SaveDialogRequest& request) override
    {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Set before the file is selected, since the proposed name has no folder of its own.
        dialog.setDirectory(request.folder);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles().value(0);
    }

    bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override
    {
        // Without a printer the user is told so, but the dialog still opens, for printing to a
        // file.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            const std::string text =
                platform::toCodePage(QStringLiteral("プリンタがインストールされていません。\r\nファイルへの印刷だけができます。"));
            platform::MessageBoxA(owner, text.c_str(), "Sorafumi", platform::MB_OK | platform::MB_ICONINFORMATION);
        }
        QPrintDialog dialog(&printer, owner);
        dialog.setOptions(options);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QWidget* owner, QPrinter& printer) override
    {
        QPageSetupDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }

    std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) override
    {
        return std::make_unique<DialogBatchProgress>(owner, total);
    }
};

// Returns the pointer by reference, so the installation below can both read and replace it.
DocumentPrompter*& installedDocumentPrompter()
{
    static DocumentPrompter* installed = nullptr;
    return installed;
}

}  // namespace

DocumentPrompter& currentDocumentPrompter()
{
    static DialogDocumentPrompter dialogs;
    if (DocumentPrompter* installed = installedDocumentPrompter())
        return *installed;
    // A cast across to an unrelated base: it succeeds only when the object implements both
    // interfaces, and gives null otherwise.
    if (auto* both = dynamic_cast<DocumentPrompter*>(&platform::currentPrompter()))
        return *both;
    return dialogs;
}

DocumentPrompterInstallation::DocumentPrompterInstallation(DocumentPrompter& prompter)
    : previous_(installedDocumentPrompter())
{
    installedDocumentPrompter() = &prompter;
}

// Installations must end in the reverse order of their making, because each puts back the pointer
// it found.
DocumentPrompterInstallation::~DocumentPrompterInstallation() { installedDocumentPrompter() = previous_; }
