// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A decoded mail too long to go into the editor at once: the window shows
// its beginning and fills in the rest from the event loop, while Save has
// all of it from the start and edit mode, printing, copying and the views
// get the whole text.

#include "pdf_reading.h"
#include "saving_fixture.h"

#include "mainwindow/editor_fill.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/text_saving.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>

namespace {

using namespace window_test;

constexpr int kLines = 4500;  // about 300 KB decoded: more than the first piece

QString numberedLine(int i)
{
    return QStringLiteral("Line %1 こんにちは ").arg(i, 5, 10, QLatin1Char('0')) + QString(40, QLatin1Char('x'));
}

// What the fixtures below share: the text that a view command shows, and
// the pages that the Print button prints into a PDF file.
class LongTextTest : public SavingTest {
protected:
    // The text that `command` shows in the view window once it has found
    // every line; the window is closed again.
    QString shownByView(QAction* command)
    {
        QString text;
        runModal(
            orgForm_, [command] { command->trigger(); },
            [&] {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !orgForm_.filling(); }, 30000));
                text = Memo0(orgForm_)->toPlainText();
            },
            [this] { Close1(orgForm_)->click(); });
        return text;
    }

    // Copies the selection of `text` (Memo1 or LongLinesView) with the
    // pop-up menu's copy item, which a right press over a selection enables.
    // The press is sent as it is: a simulated click would move the cursor.
    static void copyWithPopUpItem(TForm1& w, QAbstractScrollArea& text)
    {
        QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(5, 5), text.viewport()->mapToGlobal(QPointF(5, 5)),
                               Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(text.viewport(), &rightPress);
        ToClipBord1(w)->trigger();
    }

    // Prints with the Print button into a PDF file; the text of its pages.
    std::optional<std::vector<QString>> printedPages(TForm1& w)
    {
        const QString pdf = path("printed.pdf");
        prompter_.answerPrintDialogs([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        PrintB1(w)->click();
        return pdf_reading::pagesText(pdf);
    }
};

class WindowLongText : public LongTextTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        std::string mail = "Subject: t\r\n\r\n";
        QStringList lines = {QStringLiteral("Subject: t"), QString()};
        for (int i = 1; i <= kLines; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%05d", i);
            mail += std::string("Line ") + number + " " + ESC + "$B$3$s$K$A$O" + ESC + "(B " + std::string(40, 'x') + "\r\n";
            lines << numberedLine(i);
        }
        longMail_ = makeFile("long.eml", mail);
        shortMail_ = makeFile("short.eml", kJisMail);
        wholeText_ = lines.join(QLatin1Char('\n'));
        savedText_ = platform::toCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // A shown window with the long mail decoded by the JIS button; the
    // editor is still being filled.
    TForm1& decodeLongMail()
    {
        TForm1& w = openShownWindow();
        w.HandleDroppedFiles({longMail_, shortMail_});
        clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("long.eml")));
        JISB(w)->click();
        EXPECT_TRUE(w.editorFilling());
        EXPECT_TRUE(wholeText_.startsWith(editorText())) << "the beginning of the text is shown";
        EXPECT_FALSE(editorText().isEmpty());
        return w;
    }

    static bool waitUntilFilled(TForm1& w)
    {
        return QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000);
    }

    QString longMail_, shortMail_, wholeText_;
    std::string savedText_;
};

TEST_F(WindowLongText, SaveWritesTheWholeTextWhileTheEditorIsFilling)
{
    TForm1& w = decodeLongMail();
    EXPECT_TRUE(Memo1(w)->isReadOnly());
    ASSERT_TRUE(w.SaveEditorText(path("during.txt")));
    EXPECT_EQ(fileBytes(path("during.txt")), savedText_);

    ASSERT_TRUE(waitUntilFilled(w));
    EXPECT_EQ(editorText(), wholeText_);
    EXPECT_FALSE(Memo1(w)->document()->isModified());
    EXPECT_TRUE(Memo1(w)->isReadOnly()) << "edit mode is off";
    ASSERT_TRUE(w.SaveEditorText(path("after.txt")));
    EXPECT_EQ(fileBytes(path("after.txt")), savedText_);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowLongText, EditModeCompletesTheTextFirst)
{
    TForm1& w = decodeLongMail();
    EditE1(w)->trigger();
    EXPECT_FALSE(w.editorFilling());
    EXPECT_EQ(editorText(), wholeText_);
    EXPECT_FALSE(Memo1(w)->isReadOnly());

    typeAtEnd(w, QStringLiteral("\n追記"));
    ASSERT_TRUE(w.SaveEditorText(path("edited.txt")));
    EXPECT_EQ(fileBytes(path("edited.txt")), savedText_ + platform::toCodePage(QStringLiteral("追記\r\n")));
}

TEST_F(WindowLongText, EditModeOnAtTheDecodeWaitsForTheWholeTextOrAKey)
{
    storeOption("Read Only", "");
    TForm1& w = openShownWindow();
    EditE1(w)->trigger();
    ASSERT_FALSE(Memo1(w)->isReadOnly());
    w.HandleDroppedFiles({longMail_});
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    ASSERT_TRUE(w.editorFilling());
    EXPECT_TRUE(Memo1(w)->isReadOnly()) << "nothing is typed into half a text";
    ASSERT_TRUE(waitUntilFilled(w));
    EXPECT_FALSE(Memo1(w)->isReadOnly());
    EXPECT_EQ(editorText(), wholeText_);

    JISB(w)->click();
    ASSERT_TRUE(w.editorFilling());
    QTest::keyClick(Memo1(w), Qt::Key_Z);
    EXPECT_FALSE(w.editorFilling()) << "a key that edits completes the text first";
    EXPECT_EQ(editorText(), QStringLiteral("z") + wholeText_);
}

TEST_F(WindowLongText, PrintDuringTheFillPrintsEveryLine)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = decodeLongMail();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(6);
    Memo1(w)->setFont(font);
    const auto pages = printedPages(w);
    EXPECT_FALSE(w.editorFilling());
    ASSERT_TRUE(pages && !pages->empty());
    const QStringList last = pdf_reading::textLines(pages->back());
    ASSERT_FALSE(last.isEmpty());
    EXPECT_TRUE(last.back().startsWith(QStringLiteral("Line %1").arg(kLines, 5, 10, QLatin1Char('0')))) << last.back().toStdString();
}

TEST_F(WindowLongText, CopyAfterSelectAllCopiesTheWholeText)
{
    TForm1& w = decodeLongMail();
    QTest::keySequence(Memo1(w), QKeySequence::SelectAll);
    EXPECT_FALSE(w.editorFilling());
    copyWithPopUpItem(w, *Memo1(w));
    EXPECT_EQ(QApplication::clipboard()->text(), wholeText_);
}

TEST_F(WindowLongText, WordWrapDuringTheFillWrapsTheWholeText)
{
    TForm1& w = decodeLongMail();
    WordWrap1(w)->trigger();
    EXPECT_EQ(Memo1(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ASSERT_TRUE(waitUntilFilled(w));
    EXPECT_EQ(Memo1(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(editorText(), wholeText_);
}

TEST_F(WindowLongText, NextDecodeReplacesAHalfFilledText)
{
    TForm1& w = decodeLongMail();
    clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("short.eml")));
    JISB(w)->click();
    EXPECT_FALSE(w.editorFilling());
    EXPECT_EQ(editorText(), kJisMailText);
    QTest::qWait(50);
    EXPECT_EQ(editorText(), kJisMailText) << "nothing of the long text comes later";
}

// A mail long enough that its decoding is still going on (on a thread of
// its own) when the next file is decoded: that decoding is given up, and
// nothing of it reaches the editor, the messages or the next text.
TEST_F(WindowLongText, ADecodingStillGoingOnIsGivenUpForTheNext)
{
    std::string line = std::string("Line ") + ESC + "$B$3$s$K$A$O" + ESC + "(B " + std::string(40, 'x') + "\r\n";
    std::string mail = "Subject: t\r\n\r\n";
    while (mail.size() < 24 * 1024 * 1024)
        mail += line;
    const QString huge = makeFile("huge.eml", mail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({huge, shortMail_});
    for (int round = 0; round < 3; ++round) {
        clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("huge.eml")));
        JISB(w)->click();
        EXPECT_TRUE(w.editorFilling());
        clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("short.eml")));
        JISB(w)->click();
        EXPECT_EQ(editorText(), kJisMailText) << round;
        QTest::qWait(100);
        EXPECT_EQ(editorText(), kJisMailText) << round << ": nothing of the long text comes later";
        EXPECT_TRUE(boxes().empty()) << round;
    }
    ASSERT_TRUE(w.SaveEditorText(path("short.txt")));
    EXPECT_EQ(fileBytes(path("short.txt")), platform::toCodePage(QStringLiteral("Subject: t\r\n\r\nこんにちは\r\n")));
    // And a window closed while a long mail is being decoded.
    clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("huge.eml")));
    JISB(w)->click();
}

TEST_F(WindowLongText, ViewsShowTheWholeText)
{
    TForm1& w = decodeLongMail();
    EXPECT_EQ(shownByView(Text2(w)), wholeText_) << "the decoded lines while the editor is filling";
    ASSERT_TRUE(waitUntilFilled(w));
    EXPECT_EQ(shownByView(Text2(w)), wholeText_) << "the editor's text once it is whole";
    const QString raw = shownByView(Oliginal2(w));
    EXPECT_TRUE(raw.endsWith(QStringLiteral("$B$3$s$K$A$O\x1B(B ") + QString(40, QLatin1Char('x')) + QLatin1Char('\n'))) << "the file as it lies on disk, to its end";
    EXPECT_EQ(raw.count(QLatin1Char('\n')), kLines + 2);
    EXPECT_EQ(Memo0(orgForm_)->toPlainText(), QString()) << "emptied when it closes";
}

// A mail with one line too long for the editor to lay out quickly (HTML
// whose soft line breaks were joined): while edit mode is off it is shown
// in the lines view, at once, and Save, Copy, Print and the views still
// work on the whole text; edit mode puts it into the editor.
class WindowLongLine : public LongTextTest {
protected:
    struct LongLineMail {
        QString path, wholeText;
        std::string savedText;
    };

    void SetUp() override
    {
        SavingTest::SetUp();
        shortMail_ = makeFile("short.eml", kJisMail);
        longLine_ = longLineMail("line.eml", 0, EditorFill::kLongestLine + 1);
    }

    // A mail whose body has `shortLines` short lines, then one of at least
    // `characters` characters, then a short line; each unit of the long
    // line is 6 characters, 8 bytes decoded.
    LongLineMail longLineMail(const QByteArray& name, int shortLines, qsizetype characters)
    {
        std::string mail = "Subject: t\r\n\r\n";
        QStringList lines = {QStringLiteral("Subject: t"), QString()};
        for (int i = 0; i < shortLines; ++i) {
            mail += "short line " + std::to_string(i) + "\r\n";
            lines << QStringLiteral("short line %1").arg(i);
        }
        std::string line;
        QString shownLine;
        while (shownLine.size() < characters) {
            line += std::string(ESC) + "$B$3$s" + ESC + "(B<td>";
            shownLine += QStringLiteral("こん<td>");
        }
        mail += line + "\r\nafter\r\n";
        lines << shownLine << QStringLiteral("after");
        return {makeFile(name, mail), lines.join(QLatin1Char('\n')),
                platform::toCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))};
    }

    TForm1& decodeLongLineMail()
    {
        TForm1& w = openShownWindow();
        w.HandleDroppedFiles({longLine_.path, shortMail_});
        clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("line.eml")));
        JISB(w)->click();
        return w;
    }

    QString shortMail_;
    LongLineMail longLine_;
};

// Wherever the long line is, and however long: one just too long for the
// editor (found as the editor's text is made), one of more bytes than the
// look at the first bytes allows, and one after the editor's first piece.
TEST_F(WindowLongLine, IsShownInTheLinesViewWhereverItComes)
{
    const LongLineMail mails[] = {
        longLine_,
        longLineMail("wide.eml", 0, 3 * EditorFill::kLongestLine),
        longLineMail("late.eml", 20000, EditorFill::kLongestLine + 1),
    };
    TForm1& w = openShownWindow();
    for (const LongLineMail& mail : mails) {
        SCOPED_TRACE(mail.path.toStdString());
        w.HandleDroppedFiles({mail.path});
        clickRow(*ListBox1(w), rowOf(*ListBox1(w), QFileInfo(mail.path).fileName()));
        JISB(w)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000));
        ASSERT_TRUE(w.showingLongLines());
        EXPECT_TRUE(Memo1(w)->isHidden());
        EXPECT_TRUE(Memo1(w)->document()->isEmpty());
        EXPECT_FALSE(Memo1(w)->document()->isModified());
        w.completeEditorText();
        EXPECT_EQ(LongLinesView(w)->toPlainText(), mail.wholeText);
        ASSERT_TRUE(w.SaveEditorText(path("saved.txt")));
        EXPECT_EQ(fileBytes(path("saved.txt")), mail.savedText);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowLongLine, IsShownInTheLinesViewAndSavedAndCopiedWhole)
{
    TForm1& w = decodeLongLineMail();
    ASSERT_TRUE(w.showingLongLines());
    EXPECT_FALSE(LongLinesView(w)->isHidden());
    EXPECT_TRUE(Memo1(w)->isHidden());
    EXPECT_TRUE(Memo1(w)->document()->isEmpty());
    EXPECT_EQ(LongLinesView(w)->font(), Memo1(w)->font());
    EXPECT_TRUE(SaveS1(w)->isEnabled());
    EXPECT_TRUE(Print1(w)->isEnabled());

    ASSERT_TRUE(w.SaveEditorText(path("saved.txt")));
    EXPECT_EQ(fileBytes(path("saved.txt")), longLine_.savedText);
    w.completeEditorText();
    EXPECT_EQ(LongLinesView(w)->toPlainText(), longLine_.wholeText);

    LongLinesView(w)->selectAll();
    copyWithPopUpItem(w, *LongLinesView(w));
    EXPECT_EQ(QApplication::clipboard()->text(), longLine_.wholeText);

    // The editor's pop-up menu opens over the view after a right press.
    QTest::mousePress(LongLinesView(w)->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(LongLinesView(w)->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(ToClipBord1(w)->isEnabled()) << "the view's selection can be copied";
    bool opened = false;
    QTimer::singleShot(20, [&] {
        opened = QApplication::activePopupWidget() == PopupMenu1(w);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), LongLinesView(w)->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(LongLinesView(w)->viewport(), &menu);
    QTest::qWait(40);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowLongLine, PrintsAndShowsEveryLine)
{
    TForm1& w = decodeLongLineMail();
    ASSERT_TRUE(w.showingLongLines());
    EXPECT_EQ(shownByView(Text2(w)), longLine_.wholeText);

    REQUIRE_PDFTOTEXT();
    const auto pages = printedPages(w);
    ASSERT_TRUE(pages && !pages->empty());
    const QStringList first = pdf_reading::textLines(pages->front());
    const QStringList last = pdf_reading::textLines(pages->back());
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(first.front(), QStringLiteral("Subject: t"));
    EXPECT_EQ(last.back(), QStringLiteral("after"));
}

TEST_F(WindowLongLine, EditModeMovesTheWholeTextIntoTheEditor)
{
    TForm1& w = decodeLongLineMail();
    ASSERT_TRUE(w.showingLongLines());
    EditE1(w)->trigger();
    EXPECT_FALSE(w.showingLongLines());
    EXPECT_FALSE(Memo1(w)->isHidden());
    EXPECT_TRUE(LongLinesView(w)->isHidden());
    EXPECT_FALSE(w.editorFilling());
    EXPECT_EQ(editorText(), longLine_.wholeText);
    EXPECT_FALSE(Memo1(w)->isReadOnly());
    EXPECT_FALSE(Memo1(w)->document()->isModified());

    typeAtEnd(w, QStringLiteral("\n追記"));
    ASSERT_TRUE(w.SaveEditorText(path("edited.txt")));
    EXPECT_EQ(fileBytes(path("edited.txt")), longLine_.savedText + platform::toCodePage(QStringLiteral("追記\r\n")));
}

TEST_F(WindowLongLine, WithEditModeOnTheEditorTakesItAsBefore)
{
    storeOption("Read Only", "");
    TForm1& w = openShownWindow();
    EditE1(w)->trigger();
    w.HandleDroppedFiles({longLine_.path});
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    EXPECT_FALSE(w.showingLongLines());
    EXPECT_EQ(editorText(), longLine_.wholeText);
}

// Each entry's decoded bytes are written whatever shows them, and the
// window ends on the last entry, in the lines view or in the editor. The
// list is in name order: line.eml, short.eml, z.eml.
TEST_F(WindowLongLine, AutoSaveWritesEveryEntryAndShowsTheLast)
{
    const std::string shortSaved = platform::toCodePage(QStringLiteral("Subject: t\r\n\r\nこんにちは\r\n"));
    const LongLineMail z = longLineMail("z.eml", 0, EditorFill::kLongestLine + 1);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({longLine_.path, shortMail_, z.path});
    ASSERT_EQ(ListBox1(w)->names(), (QStringList{"line.eml", "short.eml", "z.eml"}));
    const struct {
        std::vector<int> rows;
        std::string firstSaved, lastSaved;
        bool longLast;
    } cases[] = {
        {{1, 2}, shortSaved, z.savedText, true},
        {{0, 1}, longLine_.savedText, shortSaved, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longLast ? "the long line last" : "the short mail last");
        selectRows(*ListBox1(w), c.rows);
        AutoDecSave(w)->click();
        const auto saved = [&](int row) { return fileBytes(path(QStringLiteral("Dec%1.txt").arg(row + 1, 4, 10, QLatin1Char('0')).toUtf8())); };
        EXPECT_TRUE(saved(c.rows[0]) == c.firstSaved);
        EXPECT_TRUE(saved(c.rows[1]) == c.lastSaved);
        EXPECT_EQ(w.showingLongLines(), c.longLast);
        EXPECT_EQ(Memo1(w)->isHidden(), c.longLast);
        if (c.longLast)
            EXPECT_TRUE(LongLinesView(w)->toPlainText() == z.wholeText);
        else
            EXPECT_EQ(editorText(), kJisMailText);
    }
}

TEST_F(WindowLongLine, TheNextFileIsShownInTheEditorAndWordWrapReachesBoth)
{
    TForm1& w = decodeLongLineMail();
    ASSERT_TRUE(w.showingLongLines());
    WordWrap1(w)->trigger();
    EXPECT_EQ(LongLinesView(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Memo1(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("short.eml")));
    JISB(w)->click();
    EXPECT_FALSE(w.showingLongLines());
    EXPECT_FALSE(Memo1(w)->isHidden());
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_TRUE(LongLinesView(w)->isEmpty()) << "the long text is let go";

    clickRow(*ListBox1(w), rowOf(*ListBox1(w), QStringLiteral("line.eml")));
    JISB(w)->click();
    ASSERT_TRUE(w.showingLongLines());
    EXPECT_EQ(LongLinesView(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth) << "shown as the editor wraps";
}

// A line longer than the editor takes in edit mode: the text stays in the
// lines view, read-only, and one message says that it cannot be edited;
// nothing of it is lost (Save writes the decoded bytes), and edit mode stays
// on for the next text. Lines of up to that length go into the editor as
// before.
class WindowLineTooLongToEdit : public WindowLongLine {
protected:
    static constexpr qsizetype kLongest = EditorFill::kLongestEditableLine;

    void SetUp() override
    {
        WindowLongLine::SetUp();
        tooLong_ = longLineMail("line.eml", 0, kLongest + 1);
    }

    // A mail whose body is one line of exactly `characters` characters:
    // units of 6 characters in 8 bytes, then x's.
    LongLineMail exactLineMail(const QByteArray& name, qsizetype characters)
    {
        std::string line;
        QString shownLine;
        while (shownLine.size() + 6 <= characters) {
            line += std::string(ESC) + "$B$3$s" + ESC + "(B<td>";
            shownLine += QStringLiteral("こん<td>");
        }
        line += std::string(static_cast<std::size_t>(characters - shownLine.size()), 'x');
        shownLine += QString(characters - shownLine.size(), QLatin1Char('x'));
        const QStringList lines = {QStringLiteral("Subject: t"), QString(), shownLine};
        return {makeFile(name, "Subject: t\r\n\r\n" + line + "\r\n"), lines.join(QLatin1Char('\n')),
                platform::toCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))};
    }

    // A shown window with edit mode on or off, whatever the last one left.
    TForm1& openInEditMode(bool on = true)
    {
        TForm1& w = openShownWindow();
        if (EditE1(w)->isChecked() != on)
            EditE1(w)->trigger();
        return w;
    }

    void decode(TForm1& w, const QString& file)
    {
        w.HandleDroppedFiles({file});
        clickRow(*ListBox1(w), rowOf(*ListBox1(w), QFileInfo(file).fileName()));
        JISB(w)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000));
    }

    int tooLongToEditMessages() const
    {
        int count = 0;
        for (const QString& text : boxTexts())
            count += text.contains(QStringLiteral("修正できません")) ? 1 : 0;
        return count;
    }

    // The text is in the lines view, whole, and saved as decoded.
    void expectShownReadOnly(TForm1& w, const LongLineMail& mail)
    {
        EXPECT_TRUE(w.showingLongLines());
        EXPECT_TRUE(Memo1(w)->isHidden());
        EXPECT_TRUE(Memo1(w)->document()->isEmpty());
        EXPECT_FALSE(Memo1(w)->document()->isModified());
        EXPECT_TRUE(EditE1(w)->isChecked()) << "edit mode stays as chosen";
        w.completeEditorText();
        EXPECT_TRUE(LongLinesView(w)->toPlainText() == mail.wholeText);
        ASSERT_TRUE(w.SaveEditorText(path("saved.txt")));
        EXPECT_TRUE(fileBytes(path("saved.txt")) == mail.savedText);
    }

    LongLineMail tooLong_;
};

// Wherever the line is found: in the first bytes (more than twice as many
// bytes as the editor takes characters), in the editor's first piece (too
// many characters in fewer bytes), or after it, by the fill.
TEST_F(WindowLineTooLongToEdit, DecodedInEditModeItIsShownReadOnlyAndSaidSo)
{
    const LongLineMail mails[] = {
        longLineMail("wide.eml", 0, 2 * kLongest),
        tooLong_,
        longLineMail("late.eml", 20000, kLongest + 1),
    };
    TForm1& w = openInEditMode();
    int said = 0;
    for (const LongLineMail& mail : mails) {
        SCOPED_TRACE(mail.path.toStdString());
        decode(w, mail.path);
        EXPECT_EQ(tooLongToEditMessages(), ++said);
        expectShownReadOnly(w, mail);
    }
    decode(w, shortMail_);
    EXPECT_FALSE(w.showingLongLines());
    EXPECT_FALSE(Memo1(w)->isReadOnly()) << "the next text can be edited";
    EXPECT_EQ(editorText(), kJisMailText);
    EXPECT_EQ(boxes().size(), 3u);
}

// Switched on while the lines view shows such a text: a line that is too
// long in its bytes leaves the view as it was (scrolled, selected); one
// with too many characters in fewer bytes is found by the fill, and the
// lines view shows the text again.
TEST_F(WindowLineTooLongToEdit, EditModeSwitchedOnKeepsItInTheLinesView)
{
    const LongLineMail wide = longLineMail("wide.eml", 0, 2 * kLongest);
    TForm1& w = openInEditMode(false);
    decode(w, wide.path);
    ASSERT_TRUE(w.showingLongLines());
    LongLinesView(w)->selectAll();
    LongLinesView(w)->verticalScrollBar()->setValue(5);
    EditE1(w)->trigger();
    EXPECT_EQ(tooLongToEditMessages(), 1);
    EXPECT_EQ(LongLinesView(w)->verticalScrollBar()->value(), 5);
    EXPECT_TRUE(LongLinesView(w)->hasSelection());
    expectShownReadOnly(w, wide);

    EditE1(w)->trigger();
    EXPECT_FALSE(EditE1(w)->isChecked());
    EXPECT_EQ(tooLongToEditMessages(), 1) << "nothing is said when edit mode goes off";
    decode(w, tooLong_.path);
    ASSERT_TRUE(w.showingLongLines());
    EditE1(w)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000));
    EXPECT_EQ(tooLongToEditMessages(), 2);
    expectShownReadOnly(w, tooLong_);
    EXPECT_EQ(boxes().size(), 2u);
}

// The longest line the editor takes in edit mode goes into it, decoded in
// edit mode or moved there when edit mode is switched on, and can be edited.
TEST_F(WindowLineTooLongToEdit, TheLongestEditableLineGoesIntoTheEditor)
{
    const LongLineMail longest = exactLineMail("longest.eml", kLongest);
    for (const bool switchedOn : {false, true}) {
        SCOPED_TRACE(switchedOn ? "switched on" : "decoded in edit mode");
        TForm1& w = openInEditMode(!switchedOn);
        decode(w, longest.path);
        EXPECT_EQ(w.showingLongLines(), switchedOn);
        if (switchedOn)
            EditE1(w)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000));
        EXPECT_FALSE(w.showingLongLines());
        EXPECT_TRUE(editorText() == longest.wholeText);
        EXPECT_FALSE(Memo1(w)->isReadOnly());
        typeAtEnd(w, QStringLiteral("\n追記"));
        ASSERT_TRUE(w.SaveEditorText(path("edited.txt")));
        EXPECT_TRUE(fileBytes(path("edited.txt")) == longest.savedText + platform::toCodePage(QStringLiteral("追記\r\n")));
        EXPECT_TRUE(boxes().empty());
    }
}

// A batch in edit mode writes every entry and says nothing of lines too
// long to edit, whether it shows such an entry on the way or at the end.
TEST_F(WindowLineTooLongToEdit, AutoSaveInEditModeWritesEveryEntryWithoutSayingIt)
{
    const LongLineMail z = longLineMail("z.eml", 0, kLongest + 1);
    TForm1& w = openInEditMode();
    w.HandleDroppedFiles({tooLong_.path, shortMail_, z.path});
    ASSERT_EQ(ListBox1(w)->names(), (QStringList{"line.eml", "short.eml", "z.eml"}));
    selectRows(*ListBox1(w), {0, 1, 2});
    AutoDecSave(w)->click();
    const auto saved = [&](int row) { return fileBytes(path(QStringLiteral("Dec%1.txt").arg(row + 1, 4, 10, QLatin1Char('0')).toUtf8())); };
    EXPECT_TRUE(saved(0) == tooLong_.savedText);
    EXPECT_TRUE(saved(2) == z.savedText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.editorFilling(); }, 30000));
    EXPECT_TRUE(w.showingLongLines());
    EXPECT_EQ(tooLongToEditMessages(), 0);
    EXPECT_EQ(boxes().size(), 1u) << "the batch's own message at the end";
}

}  // namespace
