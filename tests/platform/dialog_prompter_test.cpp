// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The prompter of a program with a display shows the real dialogs: message
// boxes as their flags say, a save dialog that proposes the name and
// replaces without asking, the print dialog (with its warning when no
// printer is installed), the page setup, and the progress dialog of a
// batch. And the default prompter shows them unless another is installed.

#include "platform/code_page.h"
#include "platform/dialog_prompter.h"
#include "platform/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace platform;

namespace {

// Runs `whileOpen` on the first modal dialog of type Dialog that opens
// while `open` runs; false when none opened.
template <class Dialog>
bool onModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& whileOpen)
{
    // A modal dialog keeps open() from returning while it waits for an answer, so only a timer
    // started beforehand can reach it. whileOpen therefore has to close the dialog, or open()
    // never comes back.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A modal widget of another type, or one that is not yet visible, is left alone, and the
        // next tick 10 ms later looks again.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping before whileOpen keeps a second tick from running it again, should it process
        // events while the dialog is still open.
        poll.stop();
        seen = true;
        whileOpen(*dialog);
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// One box: the flags passed in, the icon and buttons they must produce, the button the test
// presses and the ID that messageBox must then return.
struct RealBoxCase {
    const char* name;
    unsigned flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton pressed;  // NoButton: the box is closed with Escape
    int answer;
};

class DialogPrompterBoxTest : public ::testing::TestWithParam<RealBoxCase> {};

// The zero timer is set before messageBox is called and fires once, when the box's own event loop
// runs; there it inspects the box and closes it, so that the call can return.
TEST_P(DialogPrompterBoxTest, ShowsAQMessageBoxAsTheFlagsSay)
{
    const RealBoxCase& c = GetParam();
    QMessageBox* seen = nullptr;
    bool staysOnTop = false;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        // The box may be gone once messageBox returns, so its properties are copied while it is
        // open. Afterwards the pointer is only compared with null.
        staysOnTop = seen->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        modality = seen->windowModality();
        title = seen->windowTitle();
        text = seen->text();
        EXPECT_EQ(seen->icon(), c.icon);
        EXPECT_EQ(seen->standardButtons(), c.buttons);
        if (c.pressed == QMessageBox::NoButton)
            seen->reject();  // Escape or the close button
        else
            seen->button(c.pressed)->click();
    });

    DialogPrompter prompter;
    const int answer = prompter.messageBox(nullptr, QStringLiteral("削除｡\r\nOK?"), QStringLiteral("Sorafumi"), c.flags);

    ASSERT_NE(seen, nullptr) << "no modal message box was shown";
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, "Sorafumi");
    // The Windows line end \r\n in the text passed must reach the box as a single \n.
    EXPECT_EQ(text, QString::fromUtf8("削除｡\nOK?"));
    EXPECT_EQ(staysOnTop, (c.flags & MB_SYSTEMMODAL) != 0);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

// questionClosed is the one row without MB_SYSTEMMODAL, so it alone checks that a box without that
// flag does not stay on top. It also shows that closing the box counts as IDCANCEL.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DialogPrompterBoxTest,
    ::testing::Values(
        RealBoxCase{"questionOk", MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL, QMessageBox::Information,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, IDOK},
        RealBoxCase{"questionCancel", MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL, QMessageBox::Information,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, IDCANCEL},
        RealBoxCase{"questionClosed", MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Information,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, IDCANCEL},
        RealBoxCase{"error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL, QMessageBox::Critical, QMessageBox::Ok,
                    QMessageBox::Ok, IDOK}),
    [](const auto& generated) { return std::string(generated.param.name); });

// The dialog is opened twice with the same request: accepted as proposed it returns the full path,
// rejected it returns an empty string.
TEST(DialogPrompter, SaveDialogProposesTheNameAndReplacesWithoutAsking)
{
    QTemporaryDir folder;
    QWidget owner;
    DialogPrompter dialogs;
    SaveDialogRequest request{folder.path(), QStringLiteral("Dec.txt"), QStringLiteral("Text (*.txt)"), QStringLiteral("txt")};
    QString answer;
    const bool opened = onModalDialog<QFileDialog>(
        [&] { answer = dialogs.saveFileName(&owner, request); },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
            EXPECT_EQ(dialog.defaultSuffix(), "txt");
            EXPECT_EQ(dialog.nameFilters(), QStringList{"Text (*.txt)"});
            ASSERT_EQ(dialog.selectedFiles().size(), 1);
            EXPECT_TRUE(dialog.selectedFiles()[0].endsWith("/Dec.txt")) << dialog.selectedFiles()[0].toStdString();
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so QFileDialog's own handling still runs.
            static_cast<QDialog&>(dialog).accept();  // as the Save button does
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(answer.endsWith("/Dec.txt")) << answer.toStdString();

    const bool openedAgain = onModalDialog<QFileDialog>(
        [&] { answer = dialogs.saveFileName(&owner, request); },
        [](QFileDialog& dialog) { dialog.reject(); });
    ASSERT_TRUE(openedAgain);
    // answer still held the path from the first round, so an empty string here proves that the
    // cancelled call returned one.
    EXPECT_EQ(answer, "") << "cancelled";
}

// A filter's name that already names its patterns is shown once:
// "ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)", not "ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT) (*.txt *.TXT)".
TEST(DialogPrompter, SaveDialogShowsTheFilterNameOnce)
{
    QTemporaryDir folder;
    QWidget owner;
    DialogPrompter dialogs;
    const SaveDialogRequest request{folder.path(), QStringLiteral("Dec.txt"),
                                    QStringLiteral("ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT) (*.txt *.TXT)"), QStringLiteral("txt")};
    QStringList shown;
    const bool opened = onModalDialog<QFileDialog>(
        [&] { dialogs.saveFileName(&owner, request); },
        [&](QFileDialog& dialog) {
            // fileTypeCombo is the object name Qt gives the filter box in its own file dialog. A
            // native dialog has no such child, and the list would stay empty.
            for (const QComboBox* box : dialog.findChildren<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < box->count(); ++i)
                    shown << box->itemText(i);
            dialog.reject();
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(shown, QStringList{"ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)"});
}

// A box is wide enough for its whole title beside a title bar's icon and
// buttons: the About box's short text once left its title cut to "So...mi".
TEST(DialogPrompter, BoxIsWideEnoughForItsWholeTitle)
{
    DialogPrompter dialogs;
    QWidget owner;
    const QString title = QStringLiteral("Sorafumiについて");
    const QString text = QStringLiteral("Sorafumi\r\nVer.2.06.0\r\n\r\nKumoden");
    int width = 0;
    QFont font;
    const bool opened = onModalDialog<QMessageBox>(
        [&] { dialogs.messageBox(&owner, text, title, MB_OK | MB_ICONINFORMATION); },
        [&](QMessageBox& box) {
            width = box.width();
            font = box.font();
            box.accept();
        });
    ASSERT_TRUE(opened);
    // The title is measured in bold, which is usually wider than the box's normal font, and 4 * 24
    // = 96 pixels are added for the icon and buttons.
    font.setBold(true);
    constexpr int kIconAndThreeButtons = 4 * 24;
    EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(title) + kIconAndThreeButtons);
}

TEST(DialogPrompter, PrintDialogWarnsWithoutPrinterAndOffersTheOptions)
{
    // The print dialog is real because dialogs is called directly, but the warning about a missing
    // printer goes to the installed prompter. It is recorded in boxes instead of opening a message
    // box that would wait for an answer.
    ScriptedPrompter boxes;
    PrompterInstallation installation(boxes);
    QWidget owner;
    QPrinter printer;
    DialogPrompter dialogs;
    const auto options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                         QAbstractPrintDialog::PrintSelection;
    // Starts as true, so the false expected below can only come from the rejected dialog.
    bool printed = true;
    const bool opened = onModalDialog<QPrintDialog>(
        [&] { printed = dialogs.printDialog(&owner, printer, options); },
        [&](QPrintDialog& dialog) {
            EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_EQ(dialog.printer(), &printer);
            dialog.reject();
        });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(printed);
    // The result depends on the machine: the warning is checked only where no printer is
    // installed.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_TRUE(boxes.messageBoxes()[0].text.startsWith("プリンタがインストールされていません。"));
    }
}

// No effects to choose, and a sample that shows text of the size chosen:
// with the effects hidden, the sample once kept only the height of the
// rows beside it and showed nothing at 14 points.
TEST(DialogPrompter, FontDialogHidesTheEffectsAndShowsTheSample)
{
    DialogPrompter prompter;
    QWidget owner;
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    // The underline is set on the way in, so that its absence at the end shows that accepting the
    // dialog drops the effects.
    font.setUnderline(true);
    bool checkBoxShown = true;
    int sampleHeight = 0;
    const bool opened = onModalDialog<QFontDialog>(
        [&] { EXPECT_TRUE(prompter.chooseFont(&owner, font)); },
        [&](QFontDialog& dialog) {
            checkBoxShown = false;
            // isVisibleTo tells whether a box would show whenever the dialog does, so a single
            // check box left unhidden turns the flag true.
            for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
                checkBoxShown |= box->isVisibleTo(&dialog);
            for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())  // the sample's group
                for (const QLineEdit* sample : group->findChildren<QLineEdit*>())
                    sampleHeight = std::max(sampleHeight, sample->height());
            // Accepted without changing anything, so the family and the 14 points must come back
            // as they went in.
            dialog.accept();
        });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(checkBoxShown);
    // The sample must be at least one line of 14-point text high. If no sample was found, the
    // height is still 0 and this fails.
    EXPECT_GE(sampleHeight, QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 14)).height());
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_FALSE(font.underline());
}

// The dialog must work on the caller's own printer, which is why addresses are compared, and
// rejecting it must make printerSetup return false.
TEST(DialogPrompter, PrinterSetupIsThePageSetupOfThePrinter)
{
    QWidget owner;
    QPrinter printer;
    DialogPrompter dialogs;
    const bool opened = onModalDialog<QPageSetupDialog>(
        [&] { EXPECT_FALSE(dialogs.printerSetup(&owner, printer)); },
        [&](QPageSetupDialog& dialog) {
            EXPECT_EQ(dialog.printer(), &printer);
            dialog.reject();
        });
    EXPECT_TRUE(opened);
}

// Follows one batch of 1000 entries through its stages: hidden at first, shown once it takes long,
// cancelled, and finished.
TEST(DialogPrompter, ProgressShowsOnALongBatchAndCanBeCancelled)
{
    QWidget owner;
    owner.show();
    DialogPrompter dialogs;
    std::unique_ptr<BatchProgress> progress = dialogs.batchProgress(&owner, 1000);
    EXPECT_TRUE(progress->advance(0, "first"));
    auto* dialog = owner.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible()) << "a short batch shows nothing";
    // Entries that take long make it show up.
    int done = 1;
    // Waits at most 99 times 20 ms, about two seconds, for the dialog to appear. qWait processes
    // events, which the dialog needs in order to show itself.
    for (; done < 100 && !dialog->isVisible(); ++done) {
        QTest::qWait(20);
        EXPECT_TRUE(progress->advance(done, QStringLiteral("entry %1").arg(done)));
    }
    EXPECT_TRUE(dialog->isVisible());
    // The loop raises done after its last advance: if the dialog appears with entry 25, done is 26
    // here, hence done - 1.
    EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("entry %1").arg(done - 1))) << dialog->labelText().toStdString();
    dialog->cancel();
    EXPECT_FALSE(progress->advance(done, "next")) << "the batch stops before its next entry";
    // The closing call, with the count at the total and no name, is made after a cancel as well;
    // its result is not checked.
    progress->advance(1000, QString());
}

// With a QApplication the default prompter shows the real dialogs; an
// installed prompter answers in their place until it is removed.
TEST(DefaultPrompter, ShowsTheRealDialogsUnlessAnotherIsInstalled)
{
    QWidget owner;
    QPrinter printer;
    Prompter& byDefault = currentPrompter();
    // Also shows that no scripted prompter is still installed from an earlier test.
    EXPECT_EQ(dynamic_cast<ScriptedPrompter*>(&byDefault), nullptr);
    const auto openSetup = [&] { currentPrompter().printerSetup(&owner, printer); };
    const auto cancel = [](QPageSetupDialog& dialog) { dialog.reject(); };
    EXPECT_TRUE(onModalDialog<QPageSetupDialog>(openSetup, cancel));

    // Both prompters are declared outside the blocks, so they outlive their installations and
    // their records can be read at the end.
    ScriptedPrompter outer;
    ScriptedPrompter inner;
    {
        PrompterInstallation installOuter(outer);
        EXPECT_EQ(&currentPrompter(), &outer);
        {
            PrompterInstallation installInner(inner);
            EXPECT_EQ(&currentPrompter(), &inner);
            // The inner prompter answers without opening a dialog, so the helper sees none and
            // returns false.
            EXPECT_FALSE(onModalDialog<QPageSetupDialog>(openSetup, cancel));
        }
        // The end of each block removes its installation and brings back the prompter that was
        // current before it, so installations must end in the reverse order of their start.
        EXPECT_EQ(&currentPrompter(), &outer);
    }
    EXPECT_EQ(&currentPrompter(), &byDefault);
    // Only the innermost prompter records the request; nothing is passed on to the outer one.
    EXPECT_EQ(inner.printerSetups().size(), 1u);
    EXPECT_TRUE(outer.printerSetups().empty());
}

}  // namespace
