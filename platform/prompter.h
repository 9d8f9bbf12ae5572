// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Every modal dialog of the programs goes through one installed prompter, so
// that a test can answer them from a script: message boxes, the font dialog,
// the save dialog, the print dialog, the printer setup and the progress of a
// batch. MessageBoxA and MessageBoxW hand their box to the prompter that is
// installed now.
//
// The default prompter shows the real dialogs while a QApplication exists;
// without one (no display) it writes a box to standard error and asks an
// OK/Cancel question on the terminal, and every other dialog is cancelled.

#include <QAbstractPrintDialog>
#include <QString>

#include <memory>
#include <string>

class QFont;
class QPrinter;
class QWidget;

namespace platform {

// Buttons
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// Icons
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
// Modality
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
// Answers
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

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
    // Takes the display out of the way of a message box of the batch; the
    // next advance() shows it again. A display that shows nothing ignores it.
    virtual void hide() {}
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message box and returns the button pressed (IDOK, IDCANCEL).
    // `text` and `caption` are as the box shows them (CR LF breaks a line of
    // the text); `flags` are MB_ values.
    virtual int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) = 0;

    // Font dialog. Offers the installed scalable fonts with face, style and
    // size, no effects (colour, underline, strike-out) and no size limits,
    // starting from `font`. True when the user confirmed: `font` is then
    // the chosen font. False when cancelled: `font` is left as it was.
    virtual bool chooseFont(QWidget* owner, QFont& font) = 0;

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

// The prompter in use: the installed one, or the default.
Prompter& currentPrompter();

// Installs a prompter (not owned) for the life of this object; the one
// installed before comes back afterwards.
class PrompterInstallation {
public:
    explicit PrompterInstallation(Prompter& prompter);
    ~PrompterInstallation();
    PrompterInstallation(const PrompterInstallation&) = delete;
    PrompterInstallation& operator=(const PrompterInstallation&) = delete;

private:
    Prompter* previous_;
};

// While a batch runs: hides the batch's progress display before every
// message box, so that no box ever sits under it, where it could not be
// answered. Installed for its own life; every dialog goes on to the
// prompter that was in use before.
class ProgressHidingPrompter : public Prompter {
public:
    explicit ProgressHidingPrompter(BatchProgress& progress);

    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;
    bool chooseFont(QWidget* owner, QFont& font) override;
    QString saveFileName(QWidget* owner, const SaveDialogRequest& request) override;
    bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override;
    bool printerSetup(QWidget* owner, QPrinter& printer) override;
    std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) override;

private:
    Prompter& next_;
    BatchProgress& progress_;
    PrompterInstallation installation_;
};

// A message box whose text and caption are bytes of the system code page
// (932), as stored texts hold them; a null pointer is an empty text.
int MessageBoxA(QWidget* owner, const char* text, const char* caption, unsigned flags);
// A message box with the text and caption as they are shown.
int MessageBoxW(QWidget* owner, const QString& text, const QString& caption, unsigned flags);

}  // namespace platform
