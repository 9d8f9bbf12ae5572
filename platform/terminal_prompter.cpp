// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/terminal_prompter.h"

#include <QString>

#include <string>

namespace platform {
namespace {

// Carries message boxes over a pair of text streams, converting to and from the local 8-bit
// encoding. An OK/Cancel box waits for a line of input; a box of any other type is written and
// answered IDOK at once. The remaining dialogs touch neither stream and return their cancelled
// result.
std::string terminalText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit().toStdString();
}

bool isYes(const std::string& line)
{
    // Trimming also drops a carriage return that getline leaves: "Yes\r" becomes "yes".
    const QString answer = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size())).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

class UnshownProgress : public BatchProgress {
public:
    bool advance(int, const QString&) override { return true; }
};

}  // namespace

int TerminalPrompter::messageBox(QWidget*, const QString& text, const QString& caption, unsigned flags)
{
    output_ << terminalText(caption) << ": " << terminalText(text);
    if ((flags & MB_TYPEMASK) != MB_OKCANCEL) {
        output_ << std::endl;
        return IDOK;
    }
    // The question ends without a line break, so it is flushed to be visible before getline waits.
    output_ << " [y/N] " << std::flush;
    std::string line;
    // Fails only when nothing could be read: a last "y" without a line break still counts as an
    // answer.
    if (!std::getline(input_, line))
        line.clear();
    if (!input_)
        output_ << std::endl;  // end of input: finish the question's line
    return isYes(line) ? IDOK : IDCANCEL;
}

bool TerminalPrompter::chooseFont(QWidget*, QFont&)
{
    return false;
}

QString TerminalPrompter::saveFileName(QWidget*, const SaveDialogRequest&)
{
    return {};
}

bool TerminalPrompter::printDialog(QWidget*, QPrinter&, QAbstractPrintDialog::PrintDialogOptions)
{
    return false;
}

bool TerminalPrompter::printerSetup(QWidget*, QPrinter&)
{
    return false;
}

std::unique_ptr<BatchProgress> TerminalPrompter::batchProgress(QWidget*, int)
{
    // A real object, so the caller can report its steps without testing for null.
    return std::make_unique<UnshownProgress>();
}

}  // namespace platform
