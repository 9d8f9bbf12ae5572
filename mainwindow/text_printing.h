// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A text print job: lines placed from the top of the printable area
// downwards in one font, a line too wide for the page continued on the next
// printed line (broken between words where it can, else anywhere), and a
// new page begun when the next printed line would not fit. Only the pages
// of the chosen range are put on paper; pages before it are laid out but
// not printed, and laying out stops after it.
//
// Works on any paged device: QPrinter, QPdfWriter.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QTextOption>

class QPagedPaintDevice;

// Pages to print, counted from 1, both ends included; 0 leaves that end open.
struct PrintPages {
    int first = 0;
    int last = 0;
};

class TextPrintJob {
public:
    TextPrintJob(QPagedPaintDevice& device, const QFont& font, const QColor& colour, PrintPages pages = {});
    // Ends the document if it is still open.
    ~TextPrintJob();
    TextPrintJob(const TextPrintJob&) = delete;
    TextPrintJob& operator=(const TextPrintJob&) = delete;

    // Starts the document; false when the device cannot be opened.
    bool begin();
    // Places one line of text (without its line break).
    void writeLine(const QString& line);
    // True once the lines come after the last page to print.
    bool pastLastPage() const { return pages_.last > 0 && page_ > pages_.last; }
    // Ends the document and hands it on; false when that failed.
    bool end();

    int pagesLaidOut() const { return page_; }
    int pagesPrinted() const { return printed_; }

private:
    bool printable(int page) const { return page >= pages_.first && (pages_.last <= 0 || page <= pages_.last); }
    // The page for the next printed line, a new one when it would not fit.
    void advanceLine();
    // Brings the device to the printed page that holds `page`.
    void turnTo(int page);

    QPagedPaintDevice& device_;
    QPainter painter_;
    QFont font_;
    QColor colour_;
    PrintPages pages_;
    QTextOption option_;
    qreal width_ = 0;
    qreal height_ = 0;
    qreal lineSpacing_ = 0;
    int page_ = 1;       // the page being laid out
    qreal y_ = 0;        // where its next line goes
    bool lineOnPage_ = false;
    int devicePage_ = 0;  // the laid-out page the device is on; 0 before the first printed page
    int printed_ = 0;
};
