// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A decoded text with a very long line (HTML mail whose soft line breaks
// were joined, form data of one line) would keep Memo1 busy for seconds
// each time the line is laid out, and its layout would take many times the
// text's size in memory. Such a text is shown in LongLinesView instead,
// which lays out only what is on the screen; Memo1 stays empty and
// unmodified, so Save writes the decoded bytes as they are. Copy, the
// pop-up menu, Print, word wrap, the font and the views work on what
// LongLinesView shows.
//
// While edit mode is off, a line of more than EditorFill::kLongestLine
// characters goes there. Edit mode takes lines of up to
// EditorFill::kLongestEditableLine into Memo1, the whole text in pieces as
// any long text; a text with a longer line stays in LongLinesView, read-only,
// and the user is told that it cannot be edited.

#include "mainwindow/tform1.h"

#include "mainwindow/editor_fill.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/text_pieces.h"
#include "platform/prompter.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include <cstdint>

void TForm1::createLongLinesView(QWidget* parent)
{
    LongLinesView = new ShownLinesView(parent);
    LongLinesView->setObjectName(QStringLiteral("LongLinesView"));
    LongLinesView->setAccessibleName(QStringLiteral("変換後のテキスト"));
    LongLinesView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LongLinesView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LongLinesView->setContextMenuPolicy(Qt::CustomContextMenu);
    LongLinesView->hide();
    connect(LongLinesView, &ShownLinesView::customContextMenuRequested, this, &TForm1::popUpEditorMenu);
    LongLinesView->viewport()->installEventFilter(this);
}

bool TForm1::showingLongLines() const { return LongLinesView && !LongLinesView->isHidden(); }

QWidget* TForm1::shownText() const
{
    if (showingLongLines())
        return LongLinesView;
    return Memo1;
}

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
    findInShownText();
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
    findInShownText();
    FileF1Click();
}

// A line of more than twice as many bytes as Memo1 takes characters is
// found in the bytes, with LongLinesView left as it is. A shorter line that
// still has too many characters is found by the fill, which then gives the
// text back to LongLinesView.
void TForm1::moveLongLinesIntoEditor()
{
    if (hasLongLineWithin(*decoded_, SIZE_MAX, 2 * EditorFill::kLongestEditableLine)) {
        sayTooLongToEdit();
        return;
    }
    showEditor();
    sayWhenNotEditable_ = true;
    fillEditor(EditorFill::kLongestEditableLine);
}

qsizetype TForm1::longestEditorLine() const
{
    return EditE1->isChecked() ? EditorFill::kLongestEditableLine : EditorFill::kLongestLine;
}

void TForm1::showRefusedText()
{
    showLongLines();
    if (EditE1->isChecked() && sayWhenNotEditable_)
        sayTooLongToEdit();
}

void TForm1::sayTooLongToEdit()
{
    const QString text = QStringLiteral("このテキストには長すぎる行があるため、修正できません。\r\n"
                                        "修正できるのは 1 行 %1 文字までです。\r\n"
                                        "テキストは読み取り専用で表示しています。")
                             .arg(EditorFill::kLongestEditableLine);
    platform::MessageBoxW(this, text, QStringLiteral("Sorafumi"), platform::MB_OK | platform::MB_ICONINFORMATION);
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
