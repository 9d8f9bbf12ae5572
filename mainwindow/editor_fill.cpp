// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/editor_fill.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

// Feeds a text to an editor piece by piece from a zero-interval timer. start() puts in the first
// piece, saves the editor's state and keeps the source of the rest in pieces_, which is set
// exactly while a fill runs. Timer turns and finish() both draw on appendPiece(), and every way
// out of a running fill goes through end(), which restores the saved state. A change to the
// document that put() did not make stops the fill.
EditorFill::EditorFill(QPlainTextEdit& editor) : QObject(&editor), editor_(editor)
{
    turns_.setInterval(0);
    connect(&turns_, &QTimer::timeout, this, &EditorFill::appendForOneTurn);
    editor_.installEventFilter(this);
    connect(editor_.document(), &QTextDocument::contentsChange, this, [this] {
        if (!changing_)
            stop();
    });
}

EditorFill::~EditorFill() = default;

namespace {

// A line from `start` on is longer than `most` when none of its next
// most + 1 characters ends it; otherwise every line up to the last line end
// among them is short enough, and the search goes on after it.
bool hasLineLongerThan(QStringView text, qsizetype most)
{
    qsizetype start = 0;
    while (text.size() - start > most) {
        // With `most` 3, "ab\nabcd" finds the line end at 2 and goes on from 3, where four
        // characters without an end give true.
        const qsizetype end = text.lastIndexOf(u'\n', start + most);
        if (end < start)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void EditorFill::start(TextPieces pieces, qsizetype longestLine)
{
    // An earlier fill must end first, or the read-only state saved below would be the one that
    // fill had set.
    stop();
    longestLine_ = longestLine;
    const QString first = pieces(kFirstPiece);
    // Asked for now to learn whether the text goes on; a null piece means it does not.
    const QString second = pieces(kLaterPiece);
    if (refused(first) || refused(second)) {
        refuse();
        return;
    }
    if (second.isNull()) {
        editor_.setPlainText(first);
        return;
    }
    wasReadOnly_ = editor_.isReadOnly();
    hadUndo_ = editor_.document()->isUndoRedoEnabled();
    editor_.setReadOnly(true);
    put(first, true);
    editor_.document()->setUndoRedoEnabled(false);
    // Hands out the piece already taken before asking the source for more, so none is lost.
    pieces_ = [held = second, rest = std::move(pieces)](std::size_t budget) mutable {
        if (!held.isNull())
            return std::exchange(held, QString());
        return rest(budget);
    };
    turns_.start();
}

void EditorFill::finish()
{
    if (!filling())
        return;
    while (appendPiece()) {
    }
    // appendPiece() also returns false on a refusal, which has already ended the fill; `finished`
    // must not follow then.
    if (!filling())
        return;  // refused
    end();
    emit finished();
}

void EditorFill::stop()
{
    if (filling())
        end();
}

void EditorFill::end()
{
    turns_.stop();
    pieces_ = nullptr;
    editor_.document()->setUndoRedoEnabled(hadUndo_);
    editor_.document()->setModified(false);
    editor_.setReadOnly(wasReadOnly_);
}

void EditorFill::appendForOneTurn()
{
    QElapsedTimer turn;
    turn.start();
    // The time is looked at only between pieces, so the last one may run past the limit.
    while (turn.elapsed() < kTurnMs) {
        if (!appendPiece()) {
            if (filling()) {
                end();
                emit finished();
            }
            return;
        }
    }
}

bool EditorFill::appendPiece()
{
    const QString piece = pieces_(kLaterPiece);
    if (piece.isNull())
        return false;
    if (refused(piece)) {
        // The fill ends before the editor is emptied, so receivers of longLineRefused() find it
        // over and the editor's state restored.
        end();
        refuse();
        return false;
    }
    put(piece, false);
    return true;
}

bool EditorFill::refused(const QString& piece) const
{
    return longestLine_ != kAnyLine && hasLineLongerThan(piece, longestLine_);
}

// Pieces hold whole lines, so no line is split between two of them.
void EditorFill::refuse()
{
    put(QString(), true);
    emit longLineRefused();
}

void EditorFill::put(const QString& piece, bool first)
{
    changing_ = true;
    if (first) {
        editor_.setPlainText(piece);
    } else {
        QTextCursor end(editor_.document());
        end.movePosition(QTextCursor::End);
        end.insertText(piece);
    }
    changing_ = false;
    editor_.document()->setModified(false);
}

bool EditorFill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_ && filling() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Typing counts only if the editor was writable before the fill; selecting all or going to
        // the end needs the whole text either way. The key is then passed on and acts on the
        // completed text.
        const bool mayEdit = !wasReadOnly_ && !key->text().isEmpty();
        if (mayEdit || key->matches(QKeySequence::SelectAll) || (!wasReadOnly_ && (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))) || key->matches(QKeySequence::MoveToEndOfDocument) ||
            key->matches(QKeySequence::SelectEndOfDocument))
            finish();
    }
    return QObject::eventFilter(watched, event);
}
