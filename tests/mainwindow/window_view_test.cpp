// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The view window (the raw file or a copy of the editor's text) and the
// editor's pop-up menu with its copy command.

#include "window_fixture.h"

#include "platform/text/error_text.h"
#include "support/unreadable_file.h"

#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>

#include <cerrno>
#include <cstring>

namespace {

using namespace window_test;

// Shift JIS: あ, CR LF, "abc", CR LF, 漢字
const std::string kRawShiftJis = "\x82\xA0\r\nabc\r\n\x8A\xBF\x8E\x9A";

class WindowView : public WindowTest {
protected:
    // A shown window in list view with `file` chosen and decoded by JIS.
    TForm1& decodeInListView(const QString& file)
    {
        TForm1& w = openShownWindow();
        w.HandleDroppedFiles({file});
        clickRow(*ListBox1(w), 0);
        JISB(w)->click();
        return w;
    }

    // If the window never opens, the fields keep these defaults, and an empty text or NoWrap could
    // pass for a real result. Tests that depend on the contents should therefore check `opened`
    // first.
    struct Seen {
        bool opened = false;
        QString caption;
        QString text;
        QPlainTextEdit::LineWrapMode wrap = QPlainTextEdit::NoWrap;
        QFont font;
    };

    // Runs a view command and notes what the view window showed; the window
    // is closed with its button, optionally after moving it to `moveTo`.
    Seen runView(QAction* command, std::optional<QRect> moveTo = std::nullopt)
    {
        Seen seen;
        seen.opened = runModal(
            orgForm_, [command] { command->trigger(); },
            [&] {
                seen.caption = orgForm_.windowTitle();
                seen.text = Memo0(orgForm_)->toPlainText();
                seen.wrap = Memo0(orgForm_)->lineWrapMode();
                seen.font = Memo0(orgForm_)->font();
                if (moveTo)
                    orgForm_.setGeometry(*moveTo);
            },
            [this] { Close1(orgForm_)->click(); });
        return seen;
    }
};

TEST_F(WindowView, RawViewShowsTheFileAsShiftJis)
{
    const QString file = makeFile("raw.txt", kRawShiftJis);
    TForm1& w = decodeInListView(file);
    const Seen seen = runView(Oliginal2(w));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.caption, "raw.txt  (Oliginal)");
    EXPECT_EQ(seen.text, "あ\nabc\n漢字");
    EXPECT_EQ(View0(w)->text(), "Oliginal");
    EXPECT_EQ(seen.font.family(), Edit1(w)->font().family());
    EXPECT_EQ(seen.font.pointSizeF(), Edit1(w)->font().pointSizeF());
    EXPECT_EQ(Memo0(orgForm_)->toPlainText(), "") << "emptied when it closes";
    EXPECT_FALSE(orgForm_.isVisible());

    // The raw view rereads the file each time; the pop-up's item does the same.
    makeFile("raw.txt", "changed");
    EXPECT_EQ(runView(Oliginal1(w)).text, "changed");
}

// Ctrl++ and Ctrl+- zoom the view window's text wherever its focus is (at
// first on its button), with "+" typed as a US layout types it.
TEST_F(WindowView, ZoomKeysWorkWhereverTheFocusIsInTheViewWindow)
{
    TForm1& w = decodeInListView(makeFile("raw.txt", kRawShiftJis));
    std::vector<qreal> sizes;
    const auto size = [&] { sizes.push_back(Memo0(orgForm_)->font().pointSizeF()); };
    ASSERT_TRUE(runModal(
        orgForm_, [&] { Oliginal2(w)->trigger(); },
        [&] {
            size();
            // The focus comes into the view window with its activation, later
            // on a busy machine.
            const auto focusInViewWindow = [this] {
                QWidget* focus = QApplication::focusWidget();
                return focus && (focus == &orgForm_ || orgForm_.isAncestorOf(focus));
            };
            EXPECT_TRUE(QTest::qWaitFor(focusInViewWindow, 5000));
            QWidget* focus = focusInViewWindow() ? QApplication::focusWidget() : &orgForm_;
            QTest::keyClick(focus, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
            size();
            Close1(orgForm_)->setFocus();
            QTest::keyClick(Close1(orgForm_), Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier);
            size();
            QTest::keyClick(Close1(orgForm_), Qt::Key_Minus, Qt::ControlModifier);
            size();
            QTest::keyClick(Close1(orgForm_), Qt::Key_Plus, Qt::ShiftModifier);
            size();
        },
        [this] { Close1(orgForm_)->click(); }));
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_EQ(sizes[1], sizes[0] + 1) << "Ctrl++ where the window put the focus";
    EXPECT_EQ(sizes[2], sizes[0] + 2) << "Ctrl+Shift+= on the close button";
    EXPECT_EQ(sizes[3], sizes[0] + 1) << "Ctrl+-";
    EXPECT_EQ(sizes[4], sizes[0] + 1) << "+ without Ctrl is no zoom key";
}

// Every kind of line end, and bytes that start no character, shown as the
// file's text set into an editor showed them.
TEST_F(WindowView, RawViewShowsTheLinesOfTheFile)
{
    const struct {
        const char* name;
        std::string bytes;
        QString text;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", QStringLiteral("a\nb\n")},
        {"LF", "a\nb\n", QStringLiteral("a\nb\n")},
        {"lone CR", "a\rb\r", QStringLiteral("a\nb\n")},
        {"no last line end", "a\r\n\x82\xA0", QStringLiteral("a\nあ")},
        {"empty file", "", QString()},
        {"not Shift JIS", "\x80\xA0\xFD\r\nx\x82", platform::fromCodePage("\x80\xA0\xFD") + QStringLiteral("\nx") +
                                                         platform::fromCodePage("\x82")},
    };
    TForm1& w = decodeInListView(makeFile("raw.txt", "x"));
    for (const auto& c : cases) {
        makeFile("raw.txt", c.bytes);
        const Seen seen = runView(Oliginal2(w));
        ASSERT_TRUE(seen.opened) << c.name;
        EXPECT_EQ(seen.text, c.text) << c.name;
    }
}

TEST_F(WindowView, RawViewWrapsAsTheEditorDoes)
{
    TForm1& w = decodeInListView(makeFile("raw.txt", kRawShiftJis));
    EXPECT_EQ(runView(Oliginal2(w)).wrap, QPlainTextEdit::NoWrap);
    WordWrap1(w)->trigger();
    ASSERT_EQ(Memo1(w)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(runView(Oliginal2(w)).wrap, QPlainTextEdit::WidgetWidth);
    WordWrap1(w)->trigger();
    EXPECT_EQ(runView(Oliginal2(w)).wrap, QPlainTextEdit::NoWrap);
}

// Each opening starts at the top of the new text with nothing selected.
TEST_F(WindowView, ReopenedViewStartsEmpty)
{
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    TForm1& w = decodeInListView(makeFile("raw.txt", lines));
    const auto view = [&](const std::function<void()>& whileOpen) {
        return runModal(orgForm_, [&] { Oliginal2(w)->trigger(); }, whileOpen, [this] { Close1(orgForm_)->click(); });
    };
    ASSERT_TRUE(view([this] {
        Memo0(orgForm_)->selectAll();
        Memo0(orgForm_)->verticalScrollBar()->setValue(Memo0(orgForm_)->verticalScrollBar()->maximum());
    }));
    EXPECT_TRUE(Memo0(orgForm_)->isEmpty());
    EXPECT_FALSE(Memo0(orgForm_)->hasSelection());

    makeFile("raw.txt", "other\r\ntext");
    bool selected = true;
    int top = -1;
    QString text;
    ASSERT_TRUE(view([&] {
        selected = Memo0(orgForm_)->hasSelection();
        top = Memo0(orgForm_)->verticalScrollBar()->value();
        text = Memo0(orgForm_)->toPlainText();
    }));
    EXPECT_FALSE(selected);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(text, QStringLiteral("other\ntext"));
}

TEST_F(WindowView, DecodedViewCopiesTheEditorWithItsEdits)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = decodeInListView(file);
    WordWrap1(w)->trigger();
    Seen seen = runView(Text2(w));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.caption, "a.eml  (DeCode Text)");
    EXPECT_EQ(seen.text, kJisMailText);
    EXPECT_EQ(seen.wrap, QPlainTextEdit::WidgetWidth);

    EditE1(w)->trigger();
    ASSERT_FALSE(Memo1(w)->isReadOnly());
    Memo1(w)->moveCursor(QTextCursor::End);
    Memo1(w)->insertPlainText(QStringLiteral("\n追記"));
    seen = runView(Text1(w));
    EXPECT_EQ(seen.text, kJisMailText + QStringLiteral("\n追記"));
}

TEST_F(WindowView, PlacementIsStoredAndRestored)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = decodeInListView(file);
    const QRect placed(40, 50, 400, 300);
    ASSERT_TRUE(runView(Text2(w), placed).opened);

    TRegIO regIO(nullptr);
    regIO.Sub_Key = "Software\\Kumoden";
    QWidget probe;
    probe.setGeometry(0, 0, 10, 10);
    regIO.LoadWindowPosition(&probe);
    EXPECT_EQ(probe.geometry().size(), placed.size()) << "stored under Software\\Kumoden";

    QRect seenGeometry;
    runModal(
        orgForm_, [&] { Text2(w)->trigger(); }, [&] { seenGeometry = orgForm_.geometry(); },
        [this] { Close1(orgForm_)->click(); });
    EXPECT_EQ(seenGeometry.size(), placed.size());
}

TEST_F(WindowView, NoViewWithoutAnExistingFile)
{
    const QString file = makeFile("a.eml", kJisMail);
    TForm1& w = decodeInListView(file);
    removeFile(file);
    EXPECT_FALSE(runView(Oliginal2(w)).opened);
    EXPECT_EQ(View0(w)->text(), "Oliginal") << "the mode is written all the same";
    EXPECT_FALSE(runView(Text2(w)).opened);
    EXPECT_EQ(View0(w)->text(), "DeCode Text");
    EXPECT_TRUE(boxes().empty());

    Edit1(w)->setText("*.*");
    EXPECT_FALSE(runView(Text1(w)).opened);
}

// The raw view of a file that cannot be read says so and opens no window.
TEST_F(WindowView, NoViewOfAnUnreadableFile)
{
    const QString file = makeFile("a.eml", kJisMail);
    ASSERT_EQ(::chmod(platform::encodeFileName(folder()).constData(), 0755), 0);
    TForm1& w = decodeInListView(file);
    for (QAction* command : {Oliginal2(w), Text1(w)}) {
        const std::size_t before = boxes().size();
        {
            UnreadableFile unreadable(platform::encodeFileName(file));
            if (unreadable.readable())
                GTEST_SKIP() << "this system lets every file be read";
            EXPECT_FALSE(runView(command).opened) << command->text().toStdString();
        }
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_TRUE(boxTexts().back().startsWith("ファイルを読めません。")) << boxTexts().back().toStdString();
        EXPECT_TRUE(boxTexts().back().contains(QString::fromStdString(platform::errorText(EACCES))))
            << boxTexts().back().toStdString();
        EXPECT_TRUE(boxTexts().back().contains(file)) << boxTexts().back().toStdString();
    }
    EXPECT_EQ(editorText(), kJisMailText) << "the editor keeps the decoded text";
}

class EditorPopup : public WindowView {
protected:
    // Presses a mouse button over the editor, then asks for its pop-up menu;
    // true when the menu opened (it is closed again at once).
    bool pressAndAskForPopup(TForm1& w, Qt::MouseButton button)
    {
        QTest::mousePress(Memo1(w)->viewport(), button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(Memo1(w)->viewport(), button, Qt::NoModifier, QPoint(5, 5));
        bool opened = false;
        QTimer::singleShot(20, [&] {
            if (QApplication::activePopupWidget() == PopupMenu1(w)) {
                opened = true;
                PopupMenu1(w)->close();
            }
        });
        emit Memo1(w)->customContextMenuRequested(QPoint(5, 5));
        QTest::qWait(40);
        return opened;
    }
};

TEST_F(EditorPopup, OpensOnlyOverTextAfterARightPress)
{
    makeFile("a.eml", kJisMail);
    TForm1& w = openShownWindow();
    EXPECT_FALSE(pressAndAskForPopup(w, Qt::RightButton)) << "the editor is empty";

    w.HandleDroppedFiles({path("a.eml")});
    clickRow(*ListBox1(w), 0);
    JISB(w)->click();
    EXPECT_TRUE(pressAndAskForPopup(w, Qt::RightButton));
    EXPECT_FALSE(ToClipBord1(w)->isEnabled()) << "nothing selected";
    EXPECT_FALSE(pressAndAskForPopup(w, Qt::LeftButton));
}

TEST_F(EditorPopup, CopyFollowsTheSelection)
{
    makeFile("a.eml", kJisMail);
    TForm1& w = decodeInListView(path("a.eml"));
    ASSERT_EQ(editorText(), kJisMailText);
    Memo1(w)->selectAll();
    // A press would move the cursor and drop the selection; the handler
    // looks at the selection as the press finds it.
    QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(5, 5), Memo1(w)->viewport()->mapToGlobal(QPointF(5, 5)),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Memo1(w)->viewport(), &rightPress);
    EXPECT_TRUE(ToClipBord1(w)->isEnabled());

    QApplication::clipboard()->clear();
    ToClipBord1(w)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), kJisMailText);

    QTest::mousePress(Memo1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(ToClipBord1(w)->isEnabled()) << "any other press disables it";
    QTest::mouseRelease(Memo1(w)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

}  // namespace
