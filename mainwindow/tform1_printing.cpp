// Printing the editor's text and the printer setup.

#include "mainwindow/tform1.h"

#include "mainwindow/text_printing.h"
#include "mainwindow/text_saving.h"
#include "platform/code_page.h"
#include "platform/prompter.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

// The margins of a new printer; the printer setup may change them.
constexpr qreal kMarginMm = 15;

void showPrintFailure(QWidget* owner, const QPrinter& printer)
{
    QString text = QStringLiteral("印刷できませんでした。");
    if (!printer.outputFileName().isEmpty())
        text += QStringLiteral("\r\n") + printer.outputFileName();
    else if (!printer.printerName().isEmpty())
        text += QStringLiteral("\r\n") + printer.printerName();
    const std::string bytes = platform::toCodePage(text);
    platform::MessageBoxA(owner, bytes.c_str(), "Sorafumi", platform::MB_OK | platform::MB_ICONERROR);
}

// The editor's text colour, unless it is too light to read on paper.
QColor printColour(const QPlainTextEdit& editor)
{
    const QColor colour = editor.palette().color(QPalette::Text);
    return colour.lightness() > 160 ? QColor(Qt::black) : colour;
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
    if (Memo1->textCursor().hasSelection())
        options |= QAbstractPrintDialog::PrintSelection;
    if (!platform::currentPrompter().printDialog(this, p, options))
        return;
    PrintText();
}

void TForm1::PrintText()
{
    QPrinter& p = printer();
    const bool selection = p.printRange() == QPrinter::Selection;
    const QString text = selection ? Memo1->textCursor().selection().toPlainText() : Memo1->toPlainText();
    PrintPages pages;
    if (p.printRange() == QPrinter::PageRange)
        pages = {p.fromPage(), p.toPage()};

    TextPrintJob job(p, Memo1->font(), printColour(*Memo1), pages);
    if (!job.begin()) {
        showPrintFailure(this, p);
        return;
    }
    for (const QString& line : editorTextLines(text)) {
        if (job.pastLastPage())
            break;
        job.writeLine(line);
    }
    if (!job.end())
        showPrintFailure(this, p);
}

void TForm1::PrinterSetup1Click() { platform::currentPrompter().printerSetup(this, printer()); }
