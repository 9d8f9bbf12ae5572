/*
 * Puts text together from lines that are each made on request, so that a range costs only the
 * lines it touches. Positions beyond the last line found are cut off there.
 */
#include "mainwindow/shown_lines.h"

QString textBetween(const ShownLines& lines, TextPosition from, TextPosition to)
{
    if (to <= from || from.line >= lines.lineCount())
        return QString();
    if (from.line == to.line)
        return lines.line(from.line).mid(from.column, to.column - from.column);
    QString text = lines.line(from.line).mid(from.column);
    // Whole lines between the ends: from column 2 of "abc" over "de" to column 1 of "fgh" gives
    // "c\nde\nf".
    for (std::size_t at = from.line + 1; at < to.line && at < lines.lineCount(); ++at) {
        if (!lines.continuesLine(at))
            text += QLatin1Char('\n');
        text += lines.line(at);
    }
    if (to.line < lines.lineCount()) {
        if (!lines.continuesLine(to.line))
            text += QLatin1Char('\n');
        text += lines.line(to.line).left(to.column);
    }
    return text;
}

QString wholeText(const ShownLines& lines)
{
    // Empty, but not a null QString.
    if (lines.lineCount() == 0)
        return QStringLiteral("");
    const std::size_t last = lines.lineCount() - 1;
    return textBetween(lines, TextPosition{}, TextPosition{last, lines.line(last).size()});
}
