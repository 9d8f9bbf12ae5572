// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Printing the editor's text and the printer setup.

#include "mainwindow/tform1.h"

#include "mainwindow/pdf_print_file.h"
#include "mainwindow/text_printing.h"
#include "mainwindow/text_saving.h"
#include "platform/prompter.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextCursor>

namespace {

// The margins of a new printer; the printer setup may change them.
constexpr qreal kMarginMm = 15;

// The general error report of a print job: what was to be printed where,
// and why it failed when that is known.
void showPrintFailure(QWidget* owner, const QPrinter& printer, const QString& reason = {})
{
    QString text = QStringLiteral("印刷できませんでした。");
    if (!printer.outputFileName().isEmpty())
        text += QStringLiteral("\r\n") + printer.outputFileName();
    else if (!printer.printerName().isEmpty())
        text += QStringLiteral("\r\n") + printer.printerName();
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    platform::MessageBoxW(owner, text, QStringLiteral("Sorafumi"), platform::MB_OK | platform::MB_ICONERROR);
}

// The editor's text colour, unless it is too light to read on paper; grey
// when the printer was set to print in greys.
QColor printColour(const QPlainTextEdit& editor, const QPrinter& printer)
{
    QColor colour = editor.palette().color(QPalette::Text);
    if (colour.lightness() > 160)
        colour = Qt::black;
    if (printer.colorMode() == QPrinter::GrayScale)
        colour = QColor(qGray(colour.rgb()), qGray(colour.rgb()), qGray(colour.rgb()));
    return colour;
}

// Lays `text` out on `device` line by line; false when the job could not be
// begun or ended.
bool printLines(QPagedPaintDevice& device, const QFont& font, const QColor& colour, PrintPages pages, const QString& text)
{
    TextPrintJob job(device, font, colour, pages);
    if (!job.begin())
        return false;
    for (const QString& line : editorTextLines(text)) {
        if (job.pastLastPage())
            break;
        job.writeLine(line);
    }
    return job.end();
}

}  // namespace

QPrinter& TForm1::printer()
{
    if (!printer_) {
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName(QStringLiteral("Sorafumi"));
        printer_->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    }
    return *printer_;
}

void TForm1::Print1Click()
{
    QPrinter& p = printer();
    // Every dialog starts on "all pages"; a selection is offered only when
    // there is one.
    p.setPrintRange(QPrinter::AllPages);
    p.setFromTo(0, 0);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize |
        QAbstractPrintDialog::PrintCollateCopies;
    if (editorHasSelection())
        options |= QAbstractPrintDialog::PrintSelection;
    if (!platform::currentPrompter().printDialog(this, p, options))
        return;
    PrintText();
}

void TForm1::PrintText()
{
    completeEditorText();
    QPrinter& p = printer();
    const bool selection = p.printRange() == QPrinter::Selection;
    const QString text = editorText(selection);
    PrintPages pages;
    if (p.printRange() == QPrinter::PageRange)
        pages = {p.fromPage(), p.toPage()};
    const QColor colour = printColour(*Memo1, p);

    if (printsToPdfFile(p)) {
        PdfPrintFile file(p);
        if (!printLines(file.device(), Memo1->font(), colour, pages, text) || !file.commit())
            showPrintFailure(this, p, file.error());
        return;
    }
    if (!printLines(p, Memo1->font(), colour, pages, text) || p.printerState() == QPrinter::Error)
        showPrintFailure(this, p);
}

void TForm1::PrinterSetup1Click() { platform::currentPrompter().printerSetup(this, printer()); }
