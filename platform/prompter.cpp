// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/prompter.h"

#include "platform/code_page.h"
#include "platform/dialog_prompter.h"
#include "platform/terminal_prompter.h"

#include <QApplication>

#include <iostream>

namespace platform {
namespace {

// Chooses the real dialogs or the terminal anew for every dialog, so that
// a program may create its QApplication after the first box has been asked.
class DefaultPrompter : public Prompter {
public:
    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override
    {
        return chosen().messageBox(owner, text, caption, flags);
    }

    bool chooseFont(QWidget* owner, QFont& font) override { return chosen().chooseFont(owner, font); }

    QString saveFileName(QWidget* owner, const SaveDialogRequest& request) override
    {
        return chosen().saveFileName(owner, request);
    }

    bool printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options) override
    {
        return chosen().printDialog(owner, printer, options);
    }

    bool printerSetup(QWidget* owner, QPrinter& printer) override { return chosen().printerSetup(owner, printer); }

    std::unique_ptr<BatchProgress> batchProgress(QWidget* owner, int total) override
    {
        return chosen().batchProgress(owner, total);
    }

private:
    // The cast also fails for a QCoreApplication or QGuiApplication that is not a QApplication, so
    // those programs get the terminal too. Both prompters are members, so the returned reference
    // stays valid as long as this object.
    Prompter& chosen()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            return dialogs_;
        return terminal_;
    }

    DialogPrompter dialogs_;
    TerminalPrompter terminal_{std::cin, std::cerr};
};

// The one slot shared by currentPrompter() and the installations, returned by reference so that
// they can write to it. Null means that nothing is installed and the default answers.
Prompter*& installedPrompter()
{
    static Prompter* installed = nullptr;
    return installed;
}

}  // namespace

Prompter& currentPrompter()
{
    static DefaultPrompter defaultPrompter;
    Prompter* installed = installedPrompter();
    return installed ? *installed : defaultPrompter;
}

// Saves the old pointer before the body overwrites it. Installations must end in the reverse order
// of their making: if A is installed, then B, and A ends first, B's end puts A's prompter back
// into the slot although A's installation is over.
PrompterInstallation::PrompterInstallation(Prompter& prompter) : previous_(installedPrompter())
{
    installedPrompter() = &prompter;
}

PrompterInstallation::~PrompterInstallation()
{
    installedPrompter() = previous_;
}

// The members are initialised in the order of their declaration, so next_ takes the prompter in
// use before installation_ puts this object in its place. The other way round, next_ would be this
// object and every forwarded call would recurse without end.
ProgressHidingPrompter::ProgressHidingPrompter(BatchProgress& progress)
    : next_(currentPrompter()), progress_(progress), installation_(*this)
{
}

int ProgressHidingPrompter::messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    // Hiding comes first because the call below returns only once the box is answered.
    progress_.hide();
    return next_.messageBox(owner, text, caption, flags);
}

bool ProgressHidingPrompter::chooseFont(QWidget* owner, QFont& font)
{
    progress_.hide();
    return next_.chooseFont(owner, font);
}

QString ProgressHidingPrompter::saveFileName(QWidget* owner, const SaveDialogRequest& request)
{
    progress_.hide();
    return next_.saveFileName(owner, request);
}

bool ProgressHidingPrompter::printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options)
{
    progress_.hide();
    return next_.printDialog(owner, printer, options);
}

bool ProgressHidingPrompter::printerSetup(QWidget* owner, QPrinter& printer)
{
    progress_.hide();
    return next_.printerSetup(owner, printer);
}

// Passed on without hiding progress_, since this makes a display and asks nothing.
std::unique_ptr<BatchProgress> ProgressHidingPrompter::batchProgress(QWidget* owner, int total)
{
    return next_.batchProgress(owner, total);
}

int MessageBoxA(QWidget* owner, const char* text, const char* caption, unsigned flags)
{
    return MessageBoxW(owner, fromCodePage(text ? text : ""), fromCodePage(caption ? caption : ""), flags);
}

// Looks the prompter up at each call, so a box raised during a batch reaches the
// ProgressHidingPrompter installed for it.
int MessageBoxW(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    return currentPrompter().messageBox(owner, text, caption, flags);
}

}  // namespace platform
