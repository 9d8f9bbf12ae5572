// A decoded text with a very long line (HTML mail whose soft line breaks
// were joined, form data of one line) would keep Memo1 busy for seconds
// each time the line is laid out. While edit mode is off, such a text is
// shown in LongLinesView instead, which lays out only what is on the
// screen; Memo1 stays empty and unmodified, so Save writes the decoded
// bytes as they are. Copy, the pop-up menu, Print, word wrap, the font and
// the views work on what LongLinesView shows. Edit mode puts the whole text
// into Memo1 (that takes its time once) and shows Memo1 again.

#include "mainwindow/tform1.h"

#include "mainwindow/editor_fill.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/text_pieces.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

void TForm1::createLongLinesView(QWidget* parent)
{
    LongLinesView = new ShownLinesView(parent);
    LongLinesView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LongLinesView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LongLinesView->setContextMenuPolicy(Qt::CustomContextMenu);
    LongLinesView->hide();
}

void TForm1::connectLongLinesView()
{
    connect(LongLinesView, &ShownLinesView::customContextMenuRequested, this, [this](const QPoint& at) {
        if (popupAllowed_)
            PopupMenu1->exec(LongLinesView->mapToGlobal(at));
    });
    LongLinesView->viewport()->installEventFilter(this);
}

bool TForm1::showingLongLines() const { return LongLinesView && !LongLinesView->isHidden(); }

void TForm1::showLongLines()
{
    LongLinesView->setFont(Memo1->font());
    LongLinesView->setLineWrapMode(Memo1->lineWrapMode());
    LongLinesView->setLines(ShiftJisLines::ofDecodedText(decoded_));
    const bool hadFocus = Memo1->hasFocus();
    Memo1->hide();
    LongLinesView->show();
    if (hadFocus)
        LongLinesView->setFocus();
    FileF1Click();
}

void TForm1::showEditor()
{
    if (!showingLongLines())
        return;
    const bool hadFocus = LongLinesView->hasFocus();
    LongLinesView->hide();
    LongLinesView->clear();
    Memo1->show();
    if (hadFocus)
        Memo1->setFocus();
    FileF1Click();
}

void TForm1::moveLongLinesIntoEditor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    showEditor();
    memo1Fill_->start(decodedTextPieces(decoded_));
    memo1Fill_->finish();
    QGuiApplication::restoreOverrideCursor();
}

bool TForm1::editorEmpty() const
{
    return showingLongLines() ? LongLinesView->isEmpty() : Memo1->document()->isEmpty();
}

bool TForm1::editorHasSelection() const
{
    return showingLongLines() ? LongLinesView->hasSelection() : Memo1->textCursor().hasSelection();
}

QString TForm1::editorText(bool selectionOnly) const
{
    if (showingLongLines())
        return selectionOnly ? LongLinesView->selectedText() : LongLinesView->toPlainText();
    return selectionOnly ? Memo1->textCursor().selection().toPlainText() : Memo1->toPlainText();
}

void TForm1::copyEditorSelection()
{
    if (showingLongLines())
        LongLinesView->copy();
    else
        Memo1->copy();
}
