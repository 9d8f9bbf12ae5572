// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Sorafumi: one instance per user; the main window, the filter editor and
// the view window live for the whole run.

#include "filters/tfilterform.h"
#include "mainwindow/sorafumi_version.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/command_line.h"
#include "platform/file_name_codec.h"
#include "platform/gui_session.h"
#include "platform/program_identity.h"
#include "platform/prompter.h"
#include "platform/qt_translations.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// Starts the program in stages that can each end it early: the command line, the display, then the
// check for a running instance. Only when all three are passed are the windows built and the event
// loop entered. The helpers before main() supply the command syntax, the start file's path and the
// output of text.
platform::ProgramSyntax sorafumiSyntax()
{
    return {QStringLiteral("sorafumi"), QStringLiteral("JIS のメールや URL エンコードのフォームデータを Shift JIS のテキストにします。"),
            QStringLiteral("file"), QStringLiteral("起動時に変換するファイル"), QStringLiteral("[file]"),
            {{QStringLiteral("mime"),
              QStringLiteral("起動時のファイルがメールなら、オプションの設定にかかわらずメール全体を読める形にします (設定は変えません)。")}}};
}

// The file named first, as its bytes; a relative path is taken from the
// folder the program was started in.
QString startFile(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {};
    const QString& argument = arguments.front();
    if (argument.startsWith(QLatin1Char('/')))
        return argument;
    // Works on the text of the path alone: /home/u joined with ../a.txt is /home/u/../a.txt, which
    // cleanPath() shortens to /home/a.txt.
    return QDir::cleanPath(platform::decodeFileName(QDir::currentPath().toUtf8()) + QLatin1Char('/') + argument);
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[])
{
    const platform::CommandLine commandLine = platform::readCommandLine(argc, argv, sorafumiSyntax());
    // Help, version and usage errors are answered before the display is looked at, so they work
    // without one.
    switch (commandLine.action) {
    case platform::CommandLine::showHelp:
        print(stdout, commandLine.text);
        return 0;
    case platform::CommandLine::showVersion:
        print(stdout, QStringLiteral("Sorafumi %1\n").arg(QLatin1String(kSorafumiVersion)));
        return 0;
    case platform::CommandLine::usageError:
        print(stderr, commandLine.text);
        return platform::kUsageErrorExitCode;
    case platform::CommandLine::run:
        break;
    }

    // Must come before QApplication, which ends the process itself when it cannot reach a display;
    // here the user gets a plain message and exit code 1.
    const platform::DisplayCheck display = platform::checkDisplay();
    if (!display.usable) {
        if (display.display.empty())
            std::fputs("sorafumi: no display is set (DISPLAY is empty); the window needs one.\n", stderr);
        else
            std::fprintf(stderr, "sorafumi: cannot open the display %s: no display server answers there.\n",
                         display.display.c_str());
        return 1;
    }

    // The command line is ours alone: Qt gets no options to take from it.
    int applicationArgc = 1;
    // QApplication keeps a reference to the count, so applicationArgc has to outlive it.
    QApplication application(applicationArgc, argv);
    QApplication::setApplicationVersion(QLatin1String(kSorafumiVersion));
    platform::setProgramIdentity(QStringLiteral(SORAFUMI_APP_ID), QStringLiteral("sorafumi"));
    platform::installJapaneseQtTranslations(application);
    platform::SingleInstance instance;
    // Comes after QApplication because the message box needs it. A second start ends with 0, not
    // as an error.
    if (!instance.tryAcquire(QStringLiteral("Sorafumi"))) {
        platform::MessageBoxW(nullptr, QStringLiteral("\"Sorafumi\"は\r\n  既に実行中です。"), QStringLiteral("エラー"),
                              platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
        return 0;
    }

    // Both forms are declared before form1, which is given pointers to them: locals are destroyed
    // in reverse order, so form1 goes first.
    TFilterForm filterForm;
    TOrgForm orgForm;
    const auto startRendering = commandLine.flags.contains(QStringLiteral("mime")) ? TForm1::StartRendering::asMail
                                                                                   : TForm1::StartRendering::asOptionsSay;
    TForm1 form1(&filterForm, &orgForm, startFile(commandLine.arguments), startRendering);
    form1.show();
    return QApplication::exec();
}
