// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The find bar under the editor: it searches the text that is shown, in
// Memo1 (the decoded bytes while Memo1 holds them unedited, however much of
// them it has taken yet) or in LongLinesView.

#include "mainwindow/tform1.h"

#include "mainwindow/editor_find_target.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/lines_view_find_target.h"

void TForm1::createFindBar(QWidget* parent)
{
    FindBar1 = new FindBar(parent);
    FindBar1->setObjectName(QStringLiteral("FindBar1"));
    editorFind_ = new EditorFindTarget(
        *Memo1, [this] { return std::shared_ptr<const DecodedText>(decoded_); }, [this] { return editorFilling(); });
    longLinesFind_ = new LinesViewFindTarget(*LongLinesView);
    FindBar1->setTarget(editorFind_);
}

void TForm1::findInShownText()
{
    if (showingLongLines())
        FindBar1->setTarget(longLinesFind_);
    else
        FindBar1->setTarget(editorFind_);
}
