// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Reading back the PDF files that printing wrote: the number of pages and
// the page size from the file itself, the text through pdftotext
// (poppler-utils), which tests that need it look for first.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace pdf_reading {

inline std::string fileBytes(const QString& file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pages are the objects of type /Page (Qt writes the page tree uncompressed).
inline int pageCount(const QString& file)
{
    const QString bytes = QString::fromLatin1(fileBytes(file));
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    for (auto it = page.globalMatch(bytes); it.hasNext(); it.next())
        ++count;
    return count;
}

// The size of the first page in points (1/72 inch), from its /MediaBox.
inline QSizeF firstPageSize(const QString& file)
{
    const QString bytes = QString::fromLatin1(fileBytes(file));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const QRegularExpressionMatch m = box.match(bytes);
    if (!m.hasMatch())
        return {};
    return {m.captured(3).toDouble() - m.captured(1).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble()};
}

inline bool havePdfToText()
{
    QProcess probe;
    probe.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit;
}

// The text of each page, as pdftotext reads it (UTF-8, in reading order).
inline std::optional<std::vector<QString>> pagesText(const QString& file)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();  // pdftotext ends the last page with a form feed too
    return std::vector<QString>(pages.begin(), pages.end());
}

// The lines of a page's text that hold something.
inline QStringList textLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

}  // namespace pdf_reading

#define REQUIRE_PDFTOTEXT()                                                                                       \
    do {                                                                                                          \
        if (!pdf_reading::havePdfToText())                                                                        \
            GTEST_SKIP() << "pdftotext is not installed (Debian package poppler-utils; scripts/setup installs it)"; \
    } while (0)
