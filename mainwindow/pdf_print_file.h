// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A print job into a PDF file, as the print dialog's "print to file" asks
// for. The document is made in memory and written as Save writes a file
// (a new file beside the old one, renamed into place once it is complete):
// a job that fails (a folder that cannot be written, a full disk) leaves
// no partial file behind, keeps a file of that name that was there before,
// and says why it failed. Page layout, resolution, title and PDF version
// are the printer's.

#include <QBuffer>
#include <QPdfWriter>
#include <QString>

class QPrinter;

class PdfPrintFile {
public:
    explicit PdfPrintFile(const QPrinter& printer);
    ~PdfPrintFile();
    PdfPrintFile(const PdfPrintFile&) = delete;
    PdfPrintFile& operator=(const PdfPrintFile&) = delete;

    // The device to print on.
    QPagedPaintDevice& device() { return writer_; }
    // Writes the finished document to the printer's output file; false
    // when it could not be written whole (see error()).
    bool commit();
    // Why the file could not be written.
    const QString& error() const { return error_; }

private:
    QString path_;
    QBuffer document_;
    QPdfWriter writer_;
    QString error_;
};

// True when `printer` writes a PDF file rather than printing on paper.
bool printsToPdfFile(const QPrinter& printer);
