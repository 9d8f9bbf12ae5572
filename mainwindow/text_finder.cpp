// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/text_finder.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();
// How far back a search for the previous match looks at a time.
constexpr std::uint64_t kBackStep = 1 << 20;

std::optional<TextMatch> firstIn(ShownLines& lines, const TextSearch& search, std::uint64_t from, std::uint64_t to)
{
    std::optional<TextMatch> first;
    lines.findMatches(search, from, to, [&first](TextMatch match) {
        first = match;
        return false;
    });
    return first;
}

// Matches never hold a line end, so a search that starts at a line finds
// the same matches after it as one from the start of the text: the text is
// searched backwards a stretch at a time, each from a line.
std::optional<TextMatch> lastIn(ShownLines& lines, const TextSearch& search, std::uint64_t from, std::uint64_t to)
{
    if (to == kToTheEnd) {
        lines.lineAt(kToTheEnd);  // every line found
        to = lines.offsetOfLine(lines.lineCount());
    }
    for (std::uint64_t high = to; high > from;) {
        const std::uint64_t back = high - std::min(high - from, kBackStep);
        const std::uint64_t low = std::max(from, lines.offsetOfLine(lines.lineAt(back)));
        std::optional<TextMatch> last;
        lines.findMatches(search, low, high, [&last](TextMatch match) {
            last = match;
            return true;
        });
        if (last)
            return last;
        high = low;
    }
    return std::nullopt;
}

}  // namespace

FindResult findNext(ShownLines& lines, const TextSearch& search, std::uint64_t from)
{
    if (const auto match = firstIn(lines, search, from, kToTheEnd))
        return {match, false};
    if (const auto match = firstIn(lines, search, 0, from))
        return {match, true};
    return {};
}

FindResult findPrevious(ShownLines& lines, const TextSearch& search, std::uint64_t before)
{
    if (const auto match = lastIn(lines, search, 0, before))
        return {match, false};
    if (const auto match = lastIn(lines, search, before, kToTheEnd))
        return {match, true};
    return {};
}

MatchCount::MatchCount(TextSearch search, std::optional<std::uint64_t> mark) : search_(std::move(search)), mark_(mark) {}

// Each step ends at a line, where the next can start.
bool MatchCount::step(ShownLines& lines, std::uint64_t units)
{
    if (complete_)
        return false;
    const std::size_t endLine = lines.lineAt(next_ + units);
    std::uint64_t to = lines.offsetOfLine(endLine);
    if (to <= next_)
        to = kToTheEnd;
    const ShownLines::SearchProgress progress = lines.findMatches(search_, next_, to, [this](TextMatch match) {
        ++total_;
        if (mark_ && match.start == *mark_)
            numberAtMark_ = total_;
        return true;
    });
    next_ = progress.next;
    complete_ = to == kToTheEnd || next_ == kToTheEnd;
    return !complete_;
}
