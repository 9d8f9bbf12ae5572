// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/pdf_print_file.h"

#include "mainwindow/text_saving.h"

#include <QPrinter>

#include <string_view>

// Lays out a PDF in memory with the printer's settings, copied at construction together with the
// path, and writes it out in commit().
bool printsToPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

PdfPrintFile::PdfPrintFile(const QPrinter& printer) : path_(printer.outputFileName()), writer_(&document_)
{
    // The writer sends its output here, so the buffer must be open before painting starts.
    document_.open(QIODevice::WriteOnly);
    writer_.setPdfVersion(printer.pdfVersion());
    writer_.setResolution(printer.resolution());
    writer_.setPageLayout(printer.pageLayout());
    writer_.setTitle(printer.docName());
    writer_.setCreator(printer.creator());
}

PdfPrintFile::~PdfPrintFile() = default;

bool PdfPrintFile::commit()
{
    // Painting must have ended by now, since the closing part of a PDF is written only then.
    const QByteArray& bytes = document_.data();
    return writeFileReplacing(path_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error_);
}
