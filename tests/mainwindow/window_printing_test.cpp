// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Print, PrintText and Printer setup of the main window on the offscreen
// platform: the print dialog is answered by a script that sends the job to
// a PDF file, which is read back.

#include "pdf_reading.h"
#include "saving_fixture.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

using namespace window_test;

// Files of this process may grow to `bytes` and no further while the limit
// lives; a write past it fails (EFBIG) as a write to a full disk does.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ
    // ends the process instead of letting the write fail. Only the soft limit changes; the hard
    // limit stays as it was, so an unprivileged process can raise the soft one again afterwards.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse order: the old limit comes back first, so that the old
    // signal handling is never in force together with the lowered limit.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would restore the saved limit and handler a second time, possibly while the other
    // object still needs the lowered limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousSignal_;
};

// Fixture for the printing tests. A test puts text into the editor, sets the answer to the next
// dialogs with printTo(), presses a print command and reads the PDF back with pageLines() or
// allLines(). The answer has to be set before the command, since the dialog is answered while the
// command runs.
class WindowPrinting : public SavingTest {
protected:
    QString pdf() const { return path("printed.pdf"); }

    // A shown window whose editor uses a Latin font, DejaVu Sans: the
    // numbered lines' pages then do not depend on which Japanese face
    // stands in for the designed one.
    TForm1& openPrintingWindow()
    {
        TForm1& w = openShownWindow();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        Memo1(w)->setFont(font);
        return w;
    }

    // The print dialog answers "print" to the PDF file `file`, after
    // `choose` has set the printer as the user would.
    void printTo(const QString& file, std::function<void(QPrinter&)> choose = {})
    {
        // The script runs later, during the click, when the parameters of printTo() are gone;
        // hence the captures by value. Format and file name are set before `choose` runs, so
        // `choose` has the last word on the printer. Returning true stands for the Print button,
        // false for Cancel.
        prompter_.answerPrintDialogs([file, choose](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (choose)
                choose(printer);
            return true;
        });
    }

    static QString numberedLine(int i) { return QStringLiteral("Line %1 of the printed text").arg(i, 4, 10, QLatin1Char('0')); }

    static QString numberedText(int count)
    {
        // Joins without a line end after the last line, so the editor gets exactly `count` lines
        // and no empty one at the end.
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << numberedLine(i);
        return lines.join(QLatin1Char('\n'));
    }

    // The text of every page of `file`, trimmed lines.
    static std::vector<QStringList> pageLines(const QString& file)
    {
        std::vector<QStringList> pages;
        // If the text cannot be read, the failure is recorded and an empty list returned; the
        // caller goes on, so tests that index into pages assert the size first.
        const auto text = pdf_reading::pagesText(file);
        EXPECT_TRUE(text) << "pdftotext could not read " << file.toStdString();
        if (text)
            for (const QString& page : *text)
                pages.push_back(pdf_reading::textLines(page));
        return pages;
    }

    static QStringList allLines(const std::vector<QStringList>& pages)
    {
        // Joins the pages in order and drops the page boundaries, for tests that care about the
        // text but not about where the pages break.
        QStringList all;
        for (const QStringList& page : pages)
            all << page;
        return all;
    }
};

TEST_F(WindowPrinting, EveryLineInOrderOnSeveralPages)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(200));
    printTo(pdf());
    PrintB1(w)->click();

    ASSERT_EQ(prompter_.printDialogs().size(), 1u);
    const int pages = pdf_reading::pageCount(pdf());
    EXPECT_GE(pages, 3) << "200 lines take several pages";
    const std::vector<QStringList> text = pageLines(pdf());
    // The page count and the extracted text come from separate readings of the file and have to
    // agree before the pages are compared one by one.
    ASSERT_EQ(static_cast<int>(text.size()), pages);
    QStringList expected;
    for (int i = 1; i <= 200; ++i)
        expected << numberedLine(i);
    // Equality of the whole list covers lost, doubled and reordered lines at once, also at the
    // page breaks.
    EXPECT_EQ(allLines(text), expected);
    // Every page but the last is full: they hold the same number of lines.
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        EXPECT_EQ(text[i].size(), text[0].size()) << "page " << i + 1;
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowPrinting, BothCommandsOpenTheDialogWithPageRangeAndSelectionWhenThereIsOne)
{
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(3));
    PrintB1(w)->click();
    Print1(w)->trigger();
    ASSERT_EQ(prompter_.printDialogs().size(), 2u);
    for (const auto& dialog : prompter_.printDialogs()) {
        EXPECT_TRUE(dialog.options.testFlag(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog.options.testFlag(QAbstractPrintDialog::PrintSelection)) << "nothing is selected";
    }
    // A selection is the only thing that changes between the second and the third dialog, so it
    // alone must account for the added option.
    Memo1(w)->selectAll();
    Print1(w)->trigger();
    ASSERT_EQ(prompter_.printDialogs().size(), 3u);
    EXPECT_TRUE(prompter_.printDialogs()[2].options.testFlag(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(QFile::exists(pdf())) << "each dialog was cancelled";
}

TEST_F(WindowPrinting, CancelledDialogPrintsNothing)
{
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(3));
    // The script points the printer at the file before it refuses, so a job that ran in spite of
    // the cancel would leave a PDF to be found.
    prompter_.answerPrintDialogs([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        return false;
    });
    PrintB1(w)->click();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowPrinting, PageRangeIsHonoured)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(250));
    printTo(path("all.pdf"));
    PrintB1(w)->click();
    const std::vector<QStringList> all = pageLines(path("all.pdf"));
    // With at least four pages, pages 2 and 3 lie strictly inside the job, so the range below has
    // to leave out something at both ends.
    ASSERT_GE(all.size(), 4u);

    printTo(pdf(), [](QPrinter& printer) {
        printer.setPrintRange(QPrinter::PageRange);
        // Printer pages count from 1 and the vector from 0: pages 2 to 3 are compared with all[1]
        // and all[2].
        printer.setFromTo(2, 3);
    });
    PrintB1(w)->click();
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 2);
    const std::vector<QStringList> range = pageLines(pdf());
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0], all[1]);
    EXPECT_EQ(range[1], all[2]);

    // A range from a page to the end.
    printTo(pdf(), [&](QPrinter& printer) {
        printer.setPrintRange(QPrinter::PageRange);
        // The range starts on the last page and ends five pages past it. The end has to be cut to
        // what exists: with 5 pages, 5 to 10 prints page 5 alone.
        printer.setFromTo(static_cast<int>(all.size()), static_cast<int>(all.size()) + 5);
    });
    PrintB1(w)->click();
    const std::vector<QStringList> last = pageLines(pdf());
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], all.back());
}

TEST_F(WindowPrinting, SelectionIsHonoured)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(100));
    QTextCursor cursor(Memo1(w)->document()->findBlockByNumber(49));
    cursor.setPosition(Memo1(w)->document()->findBlockByNumber(58).position() + 9, QTextCursor::KeepAnchor);
    Memo1(w)->setTextCursor(cursor);
    printTo(pdf(), [](QPrinter& printer) { printer.setPrintRange(QPrinter::Selection); });
    Print1(w)->trigger();

    QStringList expected;
    for (int i = 50; i <= 58; ++i)
        expected << numberedLine(i);
    // The last selected line is cut in the middle, so printing whole lines instead of the exact
    // selection would fail here.
    expected << numberedLine(59).left(9);
    EXPECT_EQ(allLines(pageLines(pdf())), expected);
}

TEST_F(WindowPrinting, NextDialogStartsOnAllPagesAgain)
{
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(10));
    printTo(pdf(), [](QPrinter& printer) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
    });
    PrintB1(w)->click();
    // Starts with the value that must not be seen, so the test also fails if the second dialog
    // never runs the script.
    QPrinter::PrintRange seen = QPrinter::PageRange;
    prompter_.answerPrintDialogs([&](QPrinter& printer) {
        seen = printer.printRange();
        // The script only looks at the printer; refusing keeps the second command from printing
        // over the first PDF.
        return false;
    });
    PrintB1(w)->click();
    EXPECT_EQ(seen, QPrinter::AllPages);
}

TEST_F(WindowPrinting, EmptyEditorPrintsAnEmptyJob)
{
    TForm1& w = openShownWindow();
    ASSERT_EQ(editorText(), "");
    printTo(pdf());
    PrintB1(w)->click();
    // An empty text still gives a file, with one page. Only the check for text on it needs
    // pdftotext, so the rest of the test runs without that tool.
    ASSERT_TRUE(QFile::exists(pdf()));
    EXPECT_EQ(pdf_reading::pageCount(pdf()), 1);
    if (pdf_reading::havePdfToText()) {
        EXPECT_TRUE(allLines(pageLines(pdf())).isEmpty());
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowPrinting, DecodedJapaneseTextIsPrinted)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.eml", kJisMail), &JISB);
    ASSERT_EQ(editorText(), kJisMailText);
    printTo(pdf());
    PrintB1(w)->click();
    // The empty line between header and body is not in the list, as textLines() gives no entry for
    // it.
    EXPECT_EQ(allLines(pageLines(pdf())), (QStringList{"Subject: t", "こんにちは"}));
}

// In the designed face, which a Japanese face stands in for, the PDF's text
// is the editor's text: every digit, letter, kana and kanji is read back as
// itself, since a face whose glyphs are shared between characters would
// give some of them as others.
TEST_F(WindowPrinting, DesignedFaceKeepsEveryCharacterInThePdfText)
{
    REQUIRE_PDFTOTEXT();
    // Each row has a name for failure messages, the bytes put into the mail and the text expected
    // from them. ESC $ B switches to the two-byte JIS set, where "#0" is the full-width ０, and ESC
    // ( B goes back to ASCII before the line ends.
    const struct {
        const char* what;
        std::string jis;
        QString text;
    } lines[] = {
        {"ASCII digits", "No. 0123456789", QStringLiteral("No. 0123456789")},
        {"full-width digits", ESC + "$B#0#1#2#3#4#5#6#7#8#9" + ESC + "(B", QStringLiteral("０１２３４５６７８９")},
        {"Latin letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz")},
        {"kana", ESC + "$B$R$i$,$J!&%+%?%+%J!<" + ESC + "(B", QStringLiteral("ひらがな・カタカナー")},
        {"kanji", ESC + "$B@A5aHV9f!'El5~ET@iBeED6hMM" + ESC + "(B", QStringLiteral("請求番号：東京都千代田区様")},
    };
    std::string mail = "Subject: t\r\n\r\n";
    QStringList expected{QStringLiteral("Subject: t")};
    for (const auto& line : lines) {
        mail += line.jis + "\r\n";
        expected << line.text;
    }
    TForm1& w = openShownWindow();
    decodeInListView(w, makeFile("a.eml", mail), &JISB);
    // Checks the decoding first, so that a difference found later comes from printing and not from
    // the mail. The header is taken out with mid(1) because the editor has an empty line after it,
    // which the printed list lacks.
    ASSERT_EQ(editorText().toStdString(), ("Subject: t\n\n" + expected.mid(1).join(QLatin1Char('\n'))).toStdString());
    printTo(pdf());
    PrintB1(w)->click();
    const QStringList printed = allLines(pageLines(pdf()));
    // The sizes must match before the loop indexes `printed`. Entry 0 is the header, so the name
    // of printed line i is found in lines[i - 1].
    ASSERT_EQ(printed.size(), expected.size()) << printed.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toStdString(), expected[i].toStdString()) << (i == 0 ? "header" : lines[i - 1].what);
}

TEST_F(WindowPrinting, TooWideLineContinuesOnTheNextPrintedLine)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = openShownWindow();
    QString wide;
    // 600 digits without a space give no place to break between words, and the repeating 0 to 9
    // makes a lost or doubled digit at a break visible.
    for (int i = 0; i < 600; ++i)
        wide += QString::number(i % 10);
    Memo1(w)->setPlainText(wide + "\nafter");
    printTo(pdf());
    PrintB1(w)->click();
    const QStringList lines = allLines(pageLines(pdf()));
    // Three is the least possible: two printed lines for the digits and one for "after".
    ASSERT_GE(lines.size(), 3) << "the wide line takes more than one printed line";
    EXPECT_EQ(lines.last(), "after");
    // The pieces are joined with nothing between them, so a character added or dropped where the
    // line was broken makes the comparison fail.
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(QString()), wide) << "nothing of it is lost";
}

TEST_F(WindowPrinting, EditorFontIsUsed)
{
    TForm1& w = openShownWindow();
    Memo1(w)->setPlainText(numberedText(120));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    Memo1(w)->setFont(font);
    printTo(path("small.pdf"));
    PrintB1(w)->click();
    font.setPointSize(16);
    font.setBold(true);
    Memo1(w)->setFont(font);
    printTo(path("large.pdf"));
    PrintB1(w)->click();

    // The same 120 lines are printed twice and only the font differs, so the larger one must need
    // more pages. The face is looked up by name in the raw bytes of the PDF, which needs no
    // pdftotext.
    EXPECT_GT(pdf_reading::pageCount(path("large.pdf")), pdf_reading::pageCount(path("small.pdf")));
    EXPECT_NE(pdf_reading::fileBytes(path("small.pdf")).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(pdf_reading::fileBytes(path("large.pdf")).find("DejaVuSans-Bold"), std::string::npos);
}

TEST_F(WindowPrinting, PrinterSetupAppliesToLaterPrinting)
{
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(5));
    prompter_.answerPrinterSetups([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    PrinterSetup1(w)->trigger();
    ASSERT_EQ(prompter_.printerSetups().size(), 1u);
    // The setup must be given the window's own printer, not a copy, or the orientation chosen in
    // it would not reach the later job.
    EXPECT_EQ(prompter_.printerSetups()[0].printer, &w.printer());

    printTo(pdf());
    PrintB1(w)->click();
    ASSERT_EQ(prompter_.printDialogs().size(), 1u);
    // The script of printTo() sets only format and file name, so a page wider than high can only
    // come from the setup before.
    const QSizeF size = pdf_reading::firstPageSize(pdf());
    EXPECT_GT(size.width(), size.height()) << "landscape";
}

TEST_F(WindowPrinting, FailureToPrintIsReportedWithItsReason)
{
    // A regular file stands where a folder would be needed, so nothing can be created below it,
    // whatever rights the user running the test has.
    const QString blocker = makeFile("blocker", "a regular file");
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(5));
    printTo(blocker + "/out.pdf");
    PrintB1(w)->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    // The message has three parts separated by CR LF: the sentence, the target's path and the
    // reason. The reason is only required not to be blank.
    const QStringList lines = boxTexts()[0].split("\r\n");
    ASSERT_EQ(lines.size(), 3) << boxTexts()[0].toStdString();
    EXPECT_EQ(lines[0], "印刷できませんでした。");
    EXPECT_EQ(lines[1], blocker + "/out.pdf");
    EXPECT_FALSE(lines[2].trimmed().isEmpty()) << "the reason";
    EXPECT_EQ(fileBytes(blocker), "a regular file");
}

// Writing stops part way (as on a full disk; here the process may write
// no more than a few kilobytes into one file): the reason is shown, no
// partial PDF is left, and a file of that name from before is kept.
TEST_F(WindowPrinting, JobThatCannotBeWrittenWholeLeavesNoPartialFile)
{
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(200));
    const struct {
        const char* name;
        std::optional<std::string> before;
    } cases[] = {{"new file", std::nullopt}, {"file from before", std::string("an older document")}};
    for (const auto& c : cases) {
        // `c` is a reference into the array, so the pointer difference is its index and the
        // targets are cut-0.pdf and cut-1.pdf. With a copy in the loop the subtraction would be
        // meaningless.
        const QString target = path(QByteArray("cut-") + QByteArray::number(&c - cases) + ".pdf");
        // makeFile() takes a name inside the test folder, so the folder's path and the separator
        // after it are cut off the target.
        if (c.before)
            makeFile(target.mid(folder().size() + 1).toUtf8(), *c.before);
        printTo(target);
        const std::size_t boxesBefore = boxes().size();
        // Taken after the old file has been made, so that file belongs to the expected names in
        // the second case.
        const std::set<std::string> namesBefore = folderNames();
        {
            // The inner block ends the limit right after the click, so that the checks and the
            // next round's makeFile() run without it.
            FileSizeLimit limit(4096);
            PrintB1(w)->click();
        }
        ASSERT_EQ(boxes().size(), boxesBefore + 1) << c.name;
        const QString text = boxTexts().back();
        EXPECT_TRUE(text.startsWith("印刷できませんでした。\r\n" + target)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ファイルが大きすぎます"))) << text.toStdString();
        // fileBytes() here returns an optional that is empty for a missing file, so one comparison
        // covers both cases: no file at all, or the old bytes unchanged.
        EXPECT_EQ(fileBytes(target), c.before) << c.name;
        EXPECT_EQ(folderNames(), namesBefore) << c.name << ": nothing left beside it";
    }

    const QString whole = path("whole.pdf");
    printTo(whole);
    PrintB1(w)->click();
    // Shows that the job is larger than the 4096 bytes allowed above, so the limit really did cut
    // it, and that printing works again after the failures.
    EXPECT_GT(fileBytes(whole).value_or("").size(), 4096u) << "without the limit the job is written";
}

TEST_F(WindowPrinting, PrintTextAloneUsesThePrinterAsItIs)
{
    REQUIRE_PDFTOTEXT();
    TForm1& w = openPrintingWindow();
    Memo1(w)->setPlainText(numberedText(3));
    // The test sets up the printer itself, since no dialog script runs here; PrintText() has to
    // print to it without asking.
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(pdf());
    w.PrintText();
    EXPECT_TRUE(prompter_.printDialogs().empty());
    EXPECT_EQ(allLines(pageLines(pdf())), (QStringList{numberedLine(1), numberedLine(2), numberedLine(3)}));
}

}  // namespace
