// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/editor_find_target.h"

#include "mainwindow/decoded_text.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/unicode_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kPendingWatchMs = 20;
constexpr std::size_t kLookAhead = 1 << 20;

// Looks for lines until there are more than `count`, or there are no more.
void findLinesPast(ShownLines& lines, std::size_t count)
{
    while (lines.lineCount() <= count && lines.findMore(kLookAhead)) {
    }
}

}  // namespace

EditorFindTarget::EditorFindTarget(QPlainTextEdit& editor, std::function<std::shared_ptr<const DecodedText>()> decoded,
                                   std::function<bool()> filling)
    : FindTarget(&editor), editor_(editor), decoded_(std::move(decoded)), filling_(std::move(filling))
{
    // Looked at once the change is over: while a fill puts a piece in, the
    // document counts as modified for a moment.
    connect(&editor_, &QPlainTextEdit::textChanged, this, &EditorFindTarget::checkSource, Qt::QueuedConnection);
    connect(&editor_, &QPlainTextEdit::modificationChanged, this, &EditorFindTarget::checkSource, Qt::QueuedConnection);
    pendingWatch_.setInterval(kPendingWatchMs);
    connect(&pendingWatch_, &QTimer::timeout, this, &EditorFindTarget::selectPending);
}

EditorFindTarget::~EditorFindTarget() = default;

// The same rule as Save's: an unmodified editor holds the decoded text.
EditorFindTarget::Source EditorFindTarget::currentSource() const
{
    const std::shared_ptr<const DecodedText> decoded = decoded_();
    if (!editor_.document()->isModified() && decoded && !decoded->empty())
        return {decoded.get(), -1};
    return {nullptr, editor_.document()->revision()};
}

void EditorFindTarget::checkSource()
{
    if (!lines_ || currentSource() == source_)
        return;
    const std::unique_ptr<ShownLines> replaced = std::move(lines_);
    pending_.reset();
    pendingWatch_.stop();
    emit textReplaced();
}

ShownLines* EditorFindTarget::text()
{
    checkSource();
    if (!lines_) {
        source_ = currentSource();
        if (source_.decoded) {
            searched_ = decoded_();
            lines_ = ShiftJisLines::ofDecodedText(searched_);
        } else {
            searched_.reset();
            lines_ = std::make_unique<UnicodeLines>(editor_.toPlainText());
        }
    }
    return lines_.get();
}

TextMatch EditorFindTarget::selection()
{
    const QTextCursor cursor = editor_.textCursor();
    text();
    return {offsetOfPosition(cursor.selectionStart()), offsetOfPosition(cursor.selectionEnd())};
}

// The editor's text is its plain text, where a position is an offset; the
// decoded lines count the pieces of a long line as lines of their own.
std::uint64_t EditorFindTarget::offsetOfPosition(int position)
{
    if (!source_.decoded)
        return static_cast<std::uint64_t>(std::max(position, 0));
    const QTextBlock block = editor_.document()->findBlock(position);
    const auto wholeLine = static_cast<std::size_t>(std::max(block.blockNumber(), 0));
    qsizetype column = position - block.position();
    while (lines_->firstPieceOf(wholeLine) >= lines_->lineCount() && lines_->findMore(kLookAhead)) {
    }
    std::size_t line = lines_->firstPieceOf(wholeLine);
    findLinesPast(*lines_, line + 1);
    while (line + 1 < lines_->lineCount() && lines_->continuesLine(line + 1) && column > lines_->line(line).size()) {
        column -= lines_->line(line).size();
        ++line;
        findLinesPast(*lines_, line + 1);
    }
    return lines_->offsetOf({line, column});
}

std::optional<int> EditorFindTarget::positionOfOffset(std::uint64_t offset)
{
    QTextDocument* document = editor_.document();
    if (!source_.decoded)
        return static_cast<int>(std::min<std::uint64_t>(offset, std::max(document->characterCount() - 1, 0)));
    const TextPosition at = lines_->positionOf(offset);
    std::size_t line = at.line;
    qsizetype column = at.column;
    while (line > 0 && lines_->continuesLine(line)) {
        --line;
        column += lines_->line(line).size();
    }
    const auto wholeLine = static_cast<int>(lines_->wholeLineOf(at.line));
    // While the fill goes on, its last block may still grow.
    const bool taken = wholeLine + 1 < document->blockCount() || (!filling_() && wholeLine < document->blockCount());
    if (!taken)
        return std::nullopt;
    const QTextBlock block = document->findBlockByNumber(wholeLine);
    return block.position() + static_cast<int>(std::min<qsizetype>(column, block.length() - 1));
}

bool EditorFindTarget::select(TextMatch match)
{
    pending_.reset();
    pendingWatch_.stop();
    text();
    const std::optional<int> start = positionOfOffset(match.start);
    const std::optional<int> end = positionOfOffset(match.end);
    if (start && end) {
        selectPositions(*start, *end);
        return true;
    }
    pending_ = match;
    pendingWatch_.start();
    return false;
}

void EditorFindTarget::selectPending()
{
    if (!pending_ || !lines_) {
        pendingWatch_.stop();
        return;
    }
    const std::optional<int> start = positionOfOffset(pending_->start);
    const std::optional<int> end = positionOfOffset(pending_->end);
    if (!start || !end)
        return;
    pending_.reset();
    pendingWatch_.stop();
    selectPositions(*start, *end);
    emit selectedLater();
}

// A match out of sight comes to the middle of the editor.
void EditorFindTarget::selectPositions(int start, int end)
{
    QTextCursor cursor(editor_.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor_.setTextCursor(cursor);
    const QRect at = editor_.cursorRect();
    if (!editor_.viewport()->rect().contains(at))
        editor_.centerCursor();
}

QWidget* EditorFindTarget::widget() { return &editor_; }
