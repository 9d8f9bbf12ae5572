// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Names of files as Linux allows them: with "*" and "?" in them, and two
// names that read alike (one in UTF-8, one in Shift JIS) in one folder. A
// listed file is opened by the bytes it was listed with, whatever its name
// holds; a mask is still no file.

#include "window_fixture.h"

#include "filters/filter_slots.h"
#include "support/test_names.h"

#include <QMimeData>
#include <QUrl>

namespace {

using namespace window_test;

// Two mails that decode to different texts.
const std::string kFirstMail = "Subject: 1\r\n\r\n" + ESC + "$B$3$s$K$A$O" + ESC + "(B\r\n";
// The pairs "$3$s$K$A$O" between the two escape sequences are こんにちは in JIS. Each CRLF becomes one
// line break, and the one at the end is dropped.
const QString kFirstText = QStringLiteral("Subject: 1\n\nこんにちは");
const std::string kSecondMail = "Subject: 2\r\n\r\n" + ESC + "$B$5$h$&$J$i" + ESC + "(B\r\n";
const QString kSecondText = QStringLiteral("Subject: 2\n\nさようなら");

// 日本語.eml in UTF-8 and in Shift JIS.
const QByteArray kUtf8Name = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.eml";
// The two names differ from the first byte on, so they are two files to the file system although
// both read 日本語.eml.
const QByteArray kShiftJisName = "\x93\xFA\x96\x7B\x8C\xEA.eml";

class WindowFileNames : public WindowTest {
protected:
    static void typeInto(QWidget* control, int key)
    {
        control->setFocus();
        QTest::keyClick(control, static_cast<Qt::Key>(key));
    }

    // Drops `files` (bytes below the input folder) on the window as a file
    // manager does, as URLs.
    void dropFiles(TForm1& w, const QList<QByteArray>& files)
    {
        QList<QUrl> urls;
        // The Shift JIS bytes are not valid UTF-8 and would not survive as plain text, so each
        // goes in as an escape: 0x93 becomes %93. A "?" becomes %3F, which keeps it from starting
        // a query, while "/" is left alone to separate the folders.
        for (const QByteArray& file : files)
            urls << QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(folder(), "/") + '/' + file.toPercentEncoding("/"));
        QMimeData data;
        data.setUrls(urls);
        // A window gets the drag before the drop, so both events are sent in that order. sendEvent
        // returns only when the event has been handled, so `data`, which both point to, can live
        // on the stack.
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
    }
};

struct WildcardCase {
    const char* name;
    const char* how;
};

class WindowWildcardNames : public WindowFileNames, public ::testing::WithParamInterface<WildcardCase> {
protected:
    // Decodes the chosen file as the case says; the input code that is then
    // checked.
    QRadioButton* decode(TForm1& w, const std::string& how)
    {
        // Double click and Enter decode as Auto and key 2 as JIS. Whatever else `how` says,
        // including "code button", falls through to the JIS button at the end.
        if (how == "double click") {
            doubleClickRow(*FileListBox1(w), FileListBox1(w)->currentRow());
            return RadioAuto(w);
        }
        if (how == "Enter") {
            typeInto(FileListBox1(w), Qt::Key_Return);
            return RadioAuto(w);
        }
        if (how == "number key") {
            typeInto(FileListBox1(w), Qt::Key_2);
            return RadioJis(w);
        }
        JISB(w)->click();
        return RadioJis(w);
    }
};

TEST_P(WindowWildcardNames, AFileNamedWithWildcardsIsDecoded)
{
    const WildcardCase& c = GetParam();
    makeFile(c.name, kFirstMail);
    // The mask "*.eml" fits this file too. If the name were taken as a mask and this file opened,
    // the second text would show up in the editor.
    makeFile("other.eml", kSecondMail);
    TForm1& w = openShownWindow();
    // None of the four ways checks Shift JIS, so the radio button found checked afterwards was set
    // by the decode.
    RadioSjis(w)->setChecked(true);
    const int row = rowOf(*FileListBox1(w), QString::fromLatin1(c.name));
    ASSERT_GE(row, 0);
    clickRow(*FileListBox1(w), row);
    ASSERT_EQ(Edit1(w)->text(), QString::fromLatin1(c.name));
    PrintB1(w)->setEnabled(false);

    QRadioButton* checked = decode(w, c.how);
    EXPECT_TRUE(checked->isChecked()) << c.how;
    EXPECT_EQ(editorText(), kFirstText) << c.how;
    EXPECT_TRUE(viewItemsEnabled()) << c.how;
    EXPECT_TRUE(boxes().empty()) << c.how;
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores, so
// nameOf has to turn "a*b.eml" and "a?b.eml" into two different names.
INSTANTIATE_TEST_SUITE_P(
    FolderView, WindowWildcardNames,
    ::testing::ValuesIn(std::vector<WildcardCase>{
        {"a*b.eml", "double click"}, {"a*b.eml", "Enter"}, {"a*b.eml", "code button"}, {"a*b.eml", "number key"},
        {"a?b.eml", "double click"}, {"a?b.eml", "Enter"}, {"a?b.eml", "code button"}, {"a?b.eml", "number key"},
        {"*.eml", "code button"},     {"*.*", "double click"}}),
    [](const auto& testCase) { return test_names::nameOf(testCase.param.name) + "_" + test_names::nameOf(testCase.param.how); });

// In list view the test takes Edit1: a name chosen from the list opens its
// file, star or not; text that no list gave, such as the design's "*.*" or
// a mask, stays no file even where a file of that name exists.
TEST_F(WindowFileNames, InListViewAListedStarNameOpensAndAMaskDoesNot)
{
    makeFile("*.eml", kFirstMail);
    makeFile("*.*", kFirstMail);
    makeFile("a.eml", kSecondMail);
    TForm1& w = openShownWindow();
    // Only two of the three files are dropped. "*.*" stays in the folder unlisted, so its name in
    // Edit1 comes from the design and not from a row.
    dropFiles(w, {"*.eml", "a.eml"});
    ASSERT_TRUE(w.inListView());
    ASSERT_EQ(ListBox1(w)->names(), (QStringList{"*.eml", "a.eml"}));

    ASSERT_EQ(Edit1(w)->text(), "*.*");
    JISB(w)->click();
    EXPECT_EQ(editorText(), "") << "the design text is no choice, though a file of that name exists";
    Edit1(w)->setText("*.eml");
    JISB(w)->click();
    EXPECT_EQ(editorText(), "") << "a mask is no file";
    // runModal tells whether the window came up. The raw view must not open for a mask either; the
    // last function would close it again if it did.
    EXPECT_FALSE(runModal(orgForm_, [&] { Oliginal2(w)->trigger(); }, [] {}, [this] { orgForm_.reject(); }));

    // Edit1 ends up with the same "*.eml" that was refused just before. What makes the difference
    // is that the name now comes from a row of the list.
    clickRow(*ListBox1(w), 0);
    ASSERT_EQ(Edit1(w)->text(), "*.eml");
    JISB(w)->click();
    EXPECT_EQ(editorText(), kFirstText);
    EXPECT_TRUE(boxes().empty());
}

// The filter box's masks still choose the files the list shows.
TEST_F(WindowFileNames, FilterMasksStillMatchNamesWithWildcards)
{
    for (const char* name : {"a*b.eml", "a?b.eml", "plain.txt", "x.eml"})
        makeFile(name, "x");
    {
        // Each value is a label and a mask with a comma between them. The block ends the use of
        // the registry object before the window opens and reads the filters.
        TRegIO regIO(nullptr);
        filters::setFilterKey(regIO);
        regIO.WriteString("1", "Mail,*.eml");
        regIO.WriteString("2", "Star,a*b.*");
        regIO.WriteString("3", "One,a?b.eml");
    }
    TForm1& w = openShownWindow();
    // The index counts from 0, so entry 0 is the filter stored as "1". "a*b.*" also takes
    // "a?b.eml" because "*" stands for the "?", and "a?b.eml" takes "a*b.eml" the same way;
    // plain.txt fits none of the three.
    const struct {
        int index;
        QStringList files;
    } cases[] = {
        {0, {"a*b.eml", "a?b.eml", "x.eml"}},
        {1, {"a*b.eml", "a?b.eml"}},
        {2, {"a*b.eml", "a?b.eml"}},
    };
    for (const auto& c : cases) {
        MaskCombo1(w)->setCurrentIndex(c.index);
        EXPECT_EQ(itemTexts(*FileListBox1(w)), c.files) << c.index;
    }
}

class WindowLookalikeNames : public WindowFileNames {
protected:
    void SetUp() override
    {
        WindowFileNames::SetUp();
        makeFile(kUtf8Name, kFirstMail);
        makeFile(kShiftJisName, kSecondMail);
    }

    // The subject of the raw view of the current file: "1" or "2".
    QString rawViewSubject(TForm1& w)
    {
        QString text;
        // The first function opens the raw view, the second reads it while it is open and the
        // third closes it; the text has to be taken out before the window is gone.
        EXPECT_TRUE(runModal(
            orgForm_, [&] { Oliginal2(w)->trigger(); }, [&] { text = Memo0(orgForm_)->toPlainText(); },
            [this] { orgForm_.reject(); }));
        // Takes the first line and cuts off the nine characters of "Subject: ", so "Subject: 2"
        // gives "2".
        return text.section(QLatin1Char('\n'), 0, 0).trimmed().mid(QStringLiteral("Subject: ").size());
    }
};

TEST_F(WindowLookalikeNames, EachRowOfTheFileListOpensItsOwnFile)
{
    TForm1& w = openShownWindow();
    ASSERT_EQ(FileListBox1(w)->count(), 2);
    ASSERT_EQ(FileListBox1(w)->item(0)->text(), FileListBox1(w)->item(1)->text()) << "the two names read alike";

    // Names that read alike leave it open which of the two files is in which row. The first pass
    // only records what each row gives, and the set below asks that both texts occur.
    QStringList decoded;
    for (int row : {0, 1}) {
        doubleClickRow(*FileListBox1(w), row);
        decoded << editorText();
    }
    EXPECT_EQ(QSet<QString>(decoded.begin(), decoded.end()), (QSet<QString>{kFirstText, kSecondText}));

    // Goes to the second row and back again, so a file remembered by its displayed name instead of
    // its row would show the wrong text at least once.
    for (int row : {0, 1, 0}) {
        clickRow(*FileListBox1(w), row);
        typeInto(FileListBox1(w), Qt::Key_1);
        // The number key has already decoded the row. The button must find the same file again,
        // with the name in Edit1 being no help in telling the two apart.
        JISB(w)->click();
        EXPECT_EQ(editorText(), decoded[row]) << "code button on row " << row;
        EXPECT_EQ(rawViewSubject(w), decoded[row].section(QLatin1Char('\n'), 0, 0).mid(9)) << "raw view of row " << row;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowLookalikeNames, EachDroppedNameOpensItsOwnFile)
{
    TForm1& w = openShownWindow();
    dropFiles(w, {kShiftJisName, kUtf8Name});
    ASSERT_EQ(ListBox1(w)->count(), 2);
    QStringList decoded;
    for (int row : {0, 1}) {
        clickRow(*ListBox1(w), row);
        JISB(w)->click();
        decoded << editorText();
    }
    EXPECT_EQ(QSet<QString>(decoded.begin(), decoded.end()), (QSet<QString>{kFirstText, kSecondText}));
    clickRow(*ListBox1(w), 0);
    typeInto(ListBox1(w), Qt::Key_Return);
    EXPECT_EQ(editorText(), decoded[0]) << "back to the first row";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WindowLookalikeNames, TheBatchSaveDecodesEachRowsOwnFile)
{
    TForm1& w = openShownWindow();
    RadioAuto(w)->setChecked(true);
    // Setting the current row can change the selection of a list, so it comes before the loop that
    // selects every row.
    FileListBox1(w)->setCurrentRow(0);
    for (int row = 0; row < FileListBox1(w)->count(); ++row)
        FileListBox1(w)->item(row)->setSelected(true);
    AutoDecSave(w)->click();
    ASSERT_EQ(boxTexts(), std::vector<QString>{"全ての変換が終わりました。"});

    QStringList saved;
    for (const char* name : {"Dec0001.txt", "Dec0002.txt"}) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // The saved files are in the code page and not in UTF-8, so they are converted before the
        // Japanese text is looked for.
        const QString text = platform::fromCodePage(file.readAll().toStdString());
        saved << (text.contains(QStringLiteral("こんにちは")) ? "first" : text.contains(QStringLiteral("さようなら")) ? "second" : "");
    }
    // Which row comes first is not fixed, so the marks are sorted. Saving one file twice would
    // give "first" or "second" two times and fail.
    saved.sort();
    EXPECT_EQ(saved, (QStringList{"first", "second"}));
}

TEST_F(WindowLookalikeNames, TheFileNamedAtStartIsTheOneOpened)
{
    for (const auto& [name, text] : {std::pair{kUtf8Name, kFirstText}, std::pair{kShiftJisName, kSecondText}}) {
        // The path is handed over as bytes, since the Shift JIS name has no faithful form as a
        // QString. The window is a local one, so its editor is read through Memo1.
        TForm1 w(&filterForm_, &orgForm_, platform::encodeFileName(folder()) + '/' + name);
        ASSERT_TRUE(w.inListView());
        EXPECT_EQ(Memo1(w)->toPlainText(), text);
        JISB(w)->click();
        EXPECT_EQ(Memo1(w)->toPlainText(), text) << "the code button decodes the same file";
    }
}

}  // namespace
