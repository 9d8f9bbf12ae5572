// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/text_printing.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextLayout>
#include <QVarLengthArray>

namespace {

// A font sized in pixels is taken as sized for a 96 dpi screen, so that it
// prints as large as it shows rather than a few printer dots high.
QFont inPoints(QFont font)
{
    // A font of 16 pixels becomes one of 12 points (16 * 72 / 96); a font that already has a point
    // size is left as it is.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

}  // namespace

// The device must outlive the job, whose destructor ends a painter still active on it.
TextPrintJob::TextPrintJob(QPagedPaintDevice& device, const QFont& font, const QColor& colour, PrintPages pages)
    : device_(device), font_(inPoints(font), &device), colour_(colour), pages_(pages)
{
    if (pages_.first < 1)
        pages_.first = 1;
    option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TextPrintJob::~TextPrintJob()
{
    if (painter_.isActive())
        painter_.end();
}

bool TextPrintJob::begin()
{
    if (!painter_.begin(&device_))
        return false;
    painter_.setFont(font_);
    painter_.setPen(colour_);
    width_ = device_.width();
    height_ = device_.height();
    // Measured for the device, so that row heights and tab stops are in the units of `width_` and
    // `height_`.
    const QFontMetricsF metrics(font_, &device_);
    lineSpacing_ = metrics.lineSpacing();
    option_.setTabStopDistance(8 * metrics.horizontalAdvance(QLatin1Char(' ')));
    printed_ = 1;  // the device starts on its first sheet
    return true;
}

// Makes room for one row, moving only the counted page, not the device. With a height of 100 and
// rows of 30, rows go at 0, 30 and 60; a fourth would end at 120, so it starts the next page. The
// very first row stays put even when taller than the page.
void TextPrintJob::advanceLine()
{
    if (lineOnPage_ && y_ + lineSpacing_ > height_) {
        ++page_;
        y_ = 0;
    }
    lineOnPage_ = true;
}

void TextPrintJob::turnTo(int page)
{
    // The first page printed takes the sheet the device starts on, so pages skipped before it
    // leave no blank sheets.
    if (devicePage_ == 0) {
        devicePage_ = page;
        return;
    }
    while (devicePage_ < page) {
        device_.newPage();
        ++devicePage_;
        ++printed_;
    }
}

void TextPrintJob::writeLine(const QString& line)
{
    if (!painter_.isActive() || pastLastPage())
        return;
    if (line.isEmpty()) {
        advanceLine();
        if (printable(page_))
            turnTo(page_);
        y_ += lineSpacing_;
        return;
    }

    QTextLayout layout(line, font_, &device_);
    layout.setTextOption(option_);
    // Rows are drawn only after the layout ends, when `page_` may have moved on, so each row's
    // page is kept.
    QVarLengthArray<int, 8> pageOfLine;
    layout.beginLayout();
    for (QTextLine printed = layout.createLine(); printed.isValid(); printed = layout.createLine()) {
        printed.setLineWidth(width_);
        advanceLine();
        printed.setPosition(QPointF(0, y_));
        pageOfLine.append(page_);
        y_ += lineSpacing_;
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        if (!printable(pageOfLine[i]))
            continue;
        turnTo(pageOfLine[i]);
        // Each row's position already counts from the top of its own page, hence the zero origin.
        layout.lineAt(i).draw(&painter_, QPointF());
    }
}

bool TextPrintJob::end()
{
    if (!painter_.isActive())
        return false;
    return painter_.end();
}
