// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Kesumi: deletes Sorafumi's settings after asking. It reads no arguments;
// --version prints the version record and --help the usage, an unknown
// option is a usage error. Otherwise the exit code is 0 on every path.
// Without a display that answers, the boxes go to the terminal.

#include "platform/command_line.h"
#include "platform/gui_session.h"
#include "platform/program_identity.h"
#include "platform/qt_translations.h"
#include "remover/kesumi_run.h"
#include "remover/version_record.h"

#include <QApplication>

#include <iostream>
#include <memory>

int main(int argc, char* argv[])
{
    const platform::CommandLine commandLine = platform::readCommandLine(
        argc, argv, {QStringLiteral("kesumi"), QStringLiteral("Sorafumi のレジストリ設定を、確認のうえ削除します。"), {}, {}, {}});
    switch (commandLine.action) {
    case platform::CommandLine::showHelp:
        std::cout << commandLine.text.toStdString();
        return 0;
    case platform::CommandLine::showVersion:
        kesumi::printVersionRecord(std::cout);
        return 0;
    case platform::CommandLine::usageError:
        std::cerr << commandLine.text.toStdString();
        return platform::kUsageErrorExitCode;
    case platform::CommandLine::run:
        break;
    }

    int applicationArgc = 1;  // the command line is ours alone: Qt gets no options from it
    std::unique_ptr<QApplication> application;
    if (platform::checkDisplay().usable) {
        application = std::make_unique<QApplication>(applicationArgc, argv);
        platform::setProgramIdentity(QStringLiteral(KESUMI_APP_ID), QStringLiteral("kesumi"));
        platform::installJapaneseQtTranslations(*application);
    }
    RunKesumi();
    return 0;
}
