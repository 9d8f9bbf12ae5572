// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A program's command line, read with QCommandLineParser before any window
// exists: -h/--help and -v/--version, the program's own flags, its positional arguments,
// and "--" after which everything is an argument, even a name that starts
// with "-". Qt's own options (-platform, -style, ...) are not taken; the Qt
// platform is chosen with QT_QPA_PLATFORM.
//
// The arguments are decoded as file names (file_name_codec.h), so a file
// argument in any encoding reaches the system again as its own bytes.

#include <QString>
#include <QStringList>

namespace platform {

// A long option without a value, such as "--mime".
struct ProgramFlag {
    QString name;  // without the dashes
    QString help;
};

struct ProgramSyntax {
    QString name;         // as typed, e.g. "sorafumi"
    QString description;  // one line for the help text
    QString argument;     // the positional argument's name, empty for none
    QString argumentHelp;
    QString argumentSyntax;  // as the usage line shows it, e.g. "[file]"
    QList<ProgramFlag> flags = {};
};

struct CommandLine {
    enum Action { run, showHelp, showVersion, usageError };
    Action action = run;
    QStringList arguments;  // the positional arguments, for run
    QStringList flags;      // the names of the flags given, for run
    QString text;           // the help text, or the usage error with a hint
};

CommandLine readCommandLine(int argc, const char* const* argv, const ProgramSyntax& syntax);

// The exit code of a usage error, as the shell's utilities use it.
inline constexpr int kUsageErrorExitCode = 2;

}  // namespace platform
