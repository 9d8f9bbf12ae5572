// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The text print job on a PDF writer: lines per page, wrapping, page
// ranges, an empty job, a device that cannot be opened.

#include "mainwindow/text_printing.h"
#include "pdf_reading.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Prints lists of lines through TextPrintJob into a PDF in a temporary folder and compares the
// job's own page counters with what the file holds. print runs a whole job: begin, writeLine for
// each line until the job is past its last page, then end. Expected page counts are derived from
// linesPerPage, which measures the font on the writer instead of assuming a number. Each print in
// a test writes to the same path, so the file has to be read before the next call.
class TextPrintJobTest : public ::testing::Test {
protected:
    QString pdf() const { return folder_.path() + "/job.pdf"; }

    static QFont font()
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(10);
        return f;
    }

    // How many printed lines one page of `writer` holds.
    static int linesPerPage(QPdfWriter& writer)
    {
        // Giving the font the writer as its device puts lineSpacing and height() in the same
        // units. A line that fits only in part is rounded away.
        const QFontMetricsF metrics(QFont(font(), &writer), &writer);
        QPainter probe(&writer);  // the page's metrics as the job sees them
        const int lines = static_cast<int>(std::floor(writer.height() / metrics.lineSpacing()));
        probe.end();
        return lines;
    }

    // laidOut counts the pages composed, printed those that went into the document; with the range
    // 2 to 3 they are 4 and 2.
    struct Printed {
        int laidOut = 0;
        int printed = 0;
    };

    Printed print(const QStringList& lines, PrintPages pages = {})
    {
        QPdfWriter writer(pdf());
        // The probes in the tests use the same resolution, since another one could round to a
        // different number of lines per page.
        writer.setResolution(600);
        TextPrintJob job(writer, font(), Qt::black, pages);
        EXPECT_TRUE(job.begin());
        for (const QString& line : lines) {
            // Asked before each line, so that a job with a page range stops early and laidOut
            // shows how far it got.
            if (job.pastLastPage())
                break;
            job.writeLine(line);
        }
        EXPECT_TRUE(job.end());
        return {job.pagesLaidOut(), job.pagesPrinted()};
    }

    static QStringList numbered(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("line %1").arg(i);
        return lines;
    }

    QTemporaryDir folder_;
};

TEST_F(TextPrintJobTest, NewPageWhenTheNextLineWouldNotFit)
{
    int perPage = 0;
    {
        // The probe has a file of its own, which keeps job.pdf for the job alone.
        QPdfWriter writer(folder_.path() + "/probe.pdf");
        writer.setResolution(600);
        perPage = linesPerPage(writer);
    }
    ASSERT_GT(perPage, 10);

    Printed full = print(numbered(perPage));
    EXPECT_EQ(full.laidOut, 1);
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 1);

    Printed over = print(numbered(perPage + 1));
    EXPECT_EQ(over.laidOut, 2);
    EXPECT_EQ(over.printed, 2);
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 2);

    Printed blank = print(QStringList(perPage * 2 + 1, QString()));
    EXPECT_EQ(blank.laidOut, 3) << "empty lines take their room too";
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 3);
}

TEST_F(TextPrintJobTest, NoLinesGiveOneEmptyPage)
{
    Printed p = print({});
    EXPECT_EQ(p.laidOut, 1);
    EXPECT_EQ(p.printed, 1);
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 1);
}

TEST_F(TextPrintJobTest, WideLineTakesSeveralPrintedLines)
{
    QPdfWriter probe(folder_.path() + "/probe.pdf");
    probe.setResolution(600);
    const int perPage = linesPerPage(probe);
    // Fills all but the last line of the first page, then a line that
    // needs at least two printed lines: it goes on over the page break.
    QStringList lines(perPage - 1, QStringLiteral("x"));
    // The wrapped line starts on the last free line of page 1, so its rest must go on page 2.
    lines << QString(2000, QLatin1Char('w'));
    Printed p = print(lines);
    EXPECT_GE(p.laidOut, 2);
    if (pdf_reading::havePdfToText()) {
        const auto pages = pdf_reading::pagesText(pdf());
        ASSERT_TRUE(pages);
        // The printed rows of w are joined over all pages. Exactly 2000 of them means that neither
        // wrapping nor the page break lost or repeated a character.
        QString ws;
        for (const QString& page : *pages)
            for (const QString& line : pdf_reading::textLines(page))
                if (line.startsWith('w'))
                    ws += line;
        EXPECT_EQ(ws, QString(2000, QLatin1Char('w')));
    }
}

TEST_F(TextPrintJobTest, OnlyThePagesOfTheRangeArePrinted)
{
    QPdfWriter probe(folder_.path() + "/probe.pdf");
    probe.setResolution(600);
    const int perPage = linesPerPage(probe);
    const QStringList lines = numbered(perPage * 5);

    Printed middle = print(lines, {2, 3});
    EXPECT_EQ(middle.printed, 2);
    // The first line of page 4 is what takes the job past its range, so that page is begun but not
    // printed.
    EXPECT_EQ(middle.laidOut, 4) << "laying out stops after the range";
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 2);
    if (pdf_reading::havePdfToText()) {
        const auto pages = pdf_reading::pagesText(pdf());
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->size(), 2u);
        EXPECT_EQ(pdf_reading::textLines((*pages)[0]).value(0), QStringLiteral("line %1").arg(perPage + 1));
        EXPECT_EQ(pdf_reading::textLines((*pages)[1]).last(), QStringLiteral("line %1").arg(perPage * 3));
    }

    // A last page of 0 sets no upper end, so 4 and 5 of the five pages are printed.
    Printed tail = print(lines, {4, 0});
    EXPECT_EQ(tail.printed, 2);
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 2);

    Printed beyond = print(lines, {9, 12});
    EXPECT_EQ(beyond.printed, 1) << "nothing in range: the document is one empty page";
}

TEST_F(TextPrintJobTest, DeviceThatCannotBeOpened)
{
    const QString file = folder_.path() + "/job.pdf/inside.pdf";
    // A plain file stands where the path needs a folder, so the writer cannot create its output.
    QFile blocker(folder_.path() + "/job.pdf");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QPdfWriter writer(file);
    TextPrintJob job(writer, font(), Qt::black);
    EXPECT_FALSE(job.begin());
    // Writing after a failed begin must be harmless, and end must still report the failure.
    job.writeLine("ignored");
    EXPECT_FALSE(job.end());
}

}  // namespace
