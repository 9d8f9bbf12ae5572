// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The fonts of the editor and of the file lists, line wrapping, the edit
// mode, and the About box.

#include "mainwindow/tform1.h"

#include "mainwindow/shown_lines_view.h"
#include "mainwindow/sorafumi_version.h"
#include "platform/prompter.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

// The dialog starts from the editor's font and keeps it afterwards, chosen
// or not.
void TForm1::EditerFontE1Click()
{
    FontDialog1.Font = Memo1->font();
    if (FontDialog1.Execute(this)) {
        Memo1->setFont(FontDialog1.Font);
        LongLinesView->setFont(FontDialog1.Font);
        editorFontSize_ = fontPoints(FontDialog1.Font, logicalDpiY());
    }
    Memo1->viewport()->update();
}

// The dialog starts from whatever font it last held, not from the lists'.
void TForm1::FontF1Click()
{
    if (!FontDialog1.Execute(this))
        return;
    setListFont(FontDialog1.Font);
    listFontSize_ = fontPoints(FontDialog1.Font, logicalDpiY());
}

void TForm1::WordWrap1Click()
{
    WordWrap1->setChecked(!WordWrap1->isChecked());
    Memo1->setLineWrapMode(WordWrap1->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    LongLinesView->setLineWrapMode(Memo1->lineWrapMode());
}

// A text with a line too long for the editor moves into it, when it can,
// once it becomes editable.
void TForm1::EditE1Click()
{
    completeEditorText();
    EditE1->setChecked(!EditE1->isChecked());
    Memo1->setReadOnly(!EditE1->isChecked());
    if (EditE1->isChecked() && showingLongLines())
        moveLongLinesIntoEditor();
}

void TForm1::AboutA1Click()
{
    const QString text = QStringLiteral("Sorafumi\r\nVer.") + QLatin1String(kSorafumiVersion) + QStringLiteral("\r\n\r\nKumoden");
    platform::MessageBoxW(this, text, QStringLiteral("Sorafumiについて"), platform::MB_OK | platform::MB_ICONINFORMATION);
}
