// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The dialogs of saving and printing: the save dialog, the print dialog and
// the printer setup.

#include "platform/dialog_prompter.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {

void warnThatOnlyFilesCanBePrinted(QWidget* owner)
{
    MessageBoxW(owner, QStringLiteral("プリンタがインストールされていません。\r\nファイルへの印刷だけができます。"),
                QStringLiteral("Sorafumi"), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

QString DialogPrompter::saveFileName(QWidget* owner, const SaveDialogRequest& request)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A filter's name already names its patterns ("ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)"); they
    // are not shown a second time after it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDirectory(request.folder);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool DialogPrompter::printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        warnThatOnlyFilesCanBePrinted(owner);
    QPrintDialog dialog(&printer, owner);
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPrompter::printerSetup(QWidget* owner, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
