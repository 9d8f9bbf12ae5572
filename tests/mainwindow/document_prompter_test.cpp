// The default document prompter shows the real dialogs: a save dialog that
// proposes the name and replaces without asking, the print dialog (with its
// warning when no printer is installed), the page setup, and the progress
// dialog of a batch. And which prompter is the current one.

#include "mainwindow/document_prompter.h"
#include "platform/code_page.h"
#include "platform/scripted_prompter.h"
#include "scripted_document_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `whileOpen` on the first modal dialog of type Dialog that opens
// while `open` runs; false when none opened.
template <class Dialog>
bool onModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& whileOpen)
{
    // open() blocks in the dialog's own event loop, and the timer goes on firing there, which is
    // how the test gets hold of the dialog. whileOpen has to close it, or open() does not return.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A modal window of another type is left alone, and polling goes on until the wanted one
        // is visible.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped first, because whileOpen may run events itself and must not be entered twice.
        poll.stop();
        seen = true;
        whileOpen(*dialog);
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

TEST(DialogDocumentPrompter, SaveDialogProposesTheNameAndReplacesWithoutAsking)
{
    QTemporaryDir folder;
    QWidget owner;
    SaveDialogRequest request{folder.path(), QStringLiteral("Dec.txt"), QStringLiteral("Text (*.txt)"), QStringLiteral("txt")};
    QString answer;
    const bool opened = onModalDialog<QFileDialog>(
        [&] { answer = currentDocumentPrompter().saveFileName(&owner, request); },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
            EXPECT_EQ(dialog.defaultSuffix(), "txt");
            EXPECT_EQ(dialog.nameFilters(), QStringList{"Text (*.txt)"});
            ASSERT_EQ(dialog.selectedFiles().size(), 1);
            EXPECT_TRUE(dialog.selectedFiles()[0].endsWith("/Dec.txt")) << dialog.selectedFiles()[0].toStdString();
            // accept() is protected in QFileDialog but public in QDialog; the cast reaches it, and
            // as it is virtual the file dialog's own version still runs.
            static_cast<QDialog&>(dialog).accept();  // as the Save button does
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(answer.endsWith("/Dec.txt")) << answer.toStdString();

    // The first answer is still in the variable, so an empty string here must come from the
    // rejected dialog.
    const bool openedAgain = onModalDialog<QFileDialog>(
        [&] { answer = currentDocumentPrompter().saveFileName(&owner, request); },
        [](QFileDialog& dialog) { dialog.reject(); });
    ASSERT_TRUE(openedAgain);
    EXPECT_EQ(answer, "") << "cancelled";
}

TEST(DialogDocumentPrompter, PrintDialogWarnsWithoutPrinterAndOffersTheOptions)
{
    // Takes the place of the message boxes, so the warning is recorded and does not open a real
    // box that would wait for a click.
    platform::ScriptedPrompter boxes;
    platform::PrompterInstallation installation(boxes);
    QWidget owner;
    QPrinter printer;
    const auto options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                         QAbstractPrintDialog::PrintSelection;
    // Starts as true, so the false expected below must be the answer of the rejected dialog.
    bool printed = true;
    const bool opened = onModalDialog<QPrintDialog>(
        [&] { printed = currentDocumentPrompter().printDialog(&owner, printer, options); },
        [&](QPrintDialog& dialog) {
            EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_EQ(dialog.printer(), &printer);
            dialog.reject();
        });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(printed);
    // Depends on the machine: the warning is checked only where no printer is installed. The print
    // dialog has opened in either case.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_TRUE(platform::fromCodePage(boxes.messageBoxes()[0].text).startsWith("プリンタがインストールされていません。"));
    }
}

// The dialog must work on the caller's own printer object, where the settings are wanted, and
// rejecting it gives false.
TEST(DialogDocumentPrompter, PrinterSetupIsThePageSetupOfThePrinter)
{
    QWidget owner;
    QPrinter printer;
    const bool opened = onModalDialog<QPageSetupDialog>(
        [&] { EXPECT_FALSE(currentDocumentPrompter().printerSetup(&owner, printer)); },
        [&](QPageSetupDialog& dialog) {
            EXPECT_EQ(dialog.printer(), &printer);
            dialog.reject();
        });
    EXPECT_TRUE(opened);
}

TEST(DialogDocumentPrompter, ProgressShowsOnALongBatchAndCanBeCancelled)
{
    QWidget owner;
    owner.show();
    std::unique_ptr<BatchProgress> progress = currentDocumentPrompter().batchProgress(&owner, 1000);
    EXPECT_TRUE(progress->advance(0, "first"));
    // The progress dialog is a child of the owner window and exists from the start, though still
    // hidden.
    auto* dialog = owner.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible()) << "a short batch shows nothing";
    // Entries that take long make it show up.
    int done = 1;
    // Gives the dialog up to 99 rounds of 20 ms, about two seconds, to appear, and ends as soon as
    // it does.
    for (; done < 100 && !dialog->isVisible(); ++done) {
        QTest::qWait(20);
        EXPECT_TRUE(progress->advance(done, QStringLiteral("entry %1").arg(done)));
    }
    EXPECT_TRUE(dialog->isVisible());
    // The loop counts on once more after its last advance: if that was entry 5, done is now 6 and
    // the label shows entry 5.
    EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("entry %1").arg(done - 1))) << dialog->labelText().toStdString();
    dialog->cancel();
    EXPECT_FALSE(progress->advance(done, "next")) << "the batch stops before its next entry";
    // The same closing call that the batch makes at its end: the total and no next name.
    progress->advance(1000, QString());
}

// An installed document prompter comes first, then the current message prompter if it is a
// document prompter as well, then the real dialogs. Both plays the middle part by deriving from
// the two scripted classes.
TEST(CurrentDocumentPrompter, InstalledThenMessagePrompterThenDialogs)
{
    struct Both : platform::ScriptedPrompter, window_test::ScriptedDocumentPrompter {};
    Both both;
    window_test::ScriptedDocumentPrompter installed;
    DocumentPrompter& dialogs = currentDocumentPrompter();
    EXPECT_EQ(dynamic_cast<window_test::ScriptedDocumentPrompter*>(&dialogs), nullptr);
    {
        platform::PrompterInstallation messages(both);
        // The cast gives the address of the DocumentPrompter part inside Both, which is what the
        // function returns.
        EXPECT_EQ(&currentDocumentPrompter(), static_cast<DocumentPrompter*>(&both));
        {
            // The inner block ends this installation, and the choice must then fall back to the
            // message prompter, not straight to the dialogs.
            DocumentPrompterInstallation own(installed);
            EXPECT_EQ(&currentDocumentPrompter(), &installed);
        }
        EXPECT_EQ(&currentDocumentPrompter(), static_cast<DocumentPrompter*>(&both));
    }
    EXPECT_EQ(&currentDocumentPrompter(), &dialogs);
}

}  // namespace
