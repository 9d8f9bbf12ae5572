#include "mainwindow/editor_fill.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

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

void EditorFill::start(TextPieces pieces)
{
    stop();
    const QString first = pieces(kFirstPiece);
    const QString second = pieces(kLaterPiece);
    if (second.isNull()) {
        editor_.setPlainText(first);
        return;
    }
    wasReadOnly_ = editor_.isReadOnly();
    hadUndo_ = editor_.document()->isUndoRedoEnabled();
    editor_.setReadOnly(true);
    put(first, true);
    editor_.document()->setUndoRedoEnabled(false);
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
    while (turn.elapsed() < kTurnMs) {
        if (!appendPiece()) {
            end();
            emit finished();
            return;
        }
    }
}

bool EditorFill::appendPiece()
{
    const QString piece = pieces_(kLaterPiece);
    if (piece.isNull())
        return false;
    put(piece, false);
    return true;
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
        const bool mayEdit = !wasReadOnly_ && !key->text().isEmpty();
        if (mayEdit || key->matches(QKeySequence::SelectAll) || (!wasReadOnly_ && (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))) || key->matches(QKeySequence::MoveToEndOfDocument) ||
            key->matches(QKeySequence::SelectEndOfDocument))
            finish();
    }
    return QObject::eventFilter(watched, event);
}
