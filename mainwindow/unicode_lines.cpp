#include "mainwindow/unicode_lines.h"

#include <QStringView>

#include <algorithm>

UnicodeLines::UnicodeLines(QString text) : text_(std::move(text)) {}

bool UnicodeLines::findMore(std::size_t budget)
{
    if (complete_)
        return false;
    const qsizetype stop = std::min(text_.size(), taken_ + static_cast<qsizetype>(std::max<std::size_t>(budget, 1)));
    const QStringView chunk = QStringView(text_).sliced(taken_, stop - taken_);
    for (qsizetype at = chunk.indexOf(QLatin1Char('\n')); at >= 0; at = chunk.indexOf(QLatin1Char('\n'), at + 1))
        startLine(taken_ + at + 1, taken_ + at);
    taken_ = stop;
    if (taken_ < text_.size()) {
        cutLongLine(taken_);
        return true;
    }
    if (!text_.isEmpty())
        startLine(text_.size(), text_.size());
    complete_ = true;
    return false;
}

void UnicodeLines::startLine(qsizetype at, qsizetype contentEnd)
{
    cutLongLine(contentEnd);
    longest_ = std::max<std::size_t>(longest_, static_cast<std::size_t>(at - starts_.back()));
    starts_.push_back(at);
    continues_.push_back(false);
}

// A piece ends before the low half of a surrogate pair.
void UnicodeLines::cutLongLine(qsizetype known)
{
    const auto longest = static_cast<qsizetype>(kLongestPiece);
    while (known - starts_.back() > longest) {
        qsizetype cut = starts_.back() + longest;
        if (text_.at(cut).isLowSurrogate())
            --cut;
        longest_ = std::max<std::size_t>(longest_, static_cast<std::size_t>(cut - starts_.back()));
        starts_.push_back(cut);
        continues_.push_back(true);
    }
}

QString UnicodeLines::line(std::size_t index) const
{
    const qsizetype start = starts_[index];
    qsizetype length = starts_[index + 1] - start;
    if (length > 0 && text_.at(start + length - 1) == QLatin1Char('\n'))
        --length;
    return text_.mid(start, length);
}
