// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/command_line.h"

#include "platform/file_name_codec.h"

#include <QCommandLineParser>

namespace platform {

// Feeds the decoded arguments to a QCommandLineParser set up from `syntax` and sorts the outcome
// into one action for the caller. It prints nothing and does not end the process: the help or
// error text travels back in the result. The help text is prepared before parsing, since it
// depends on the options added and not on what was typed.
CommandLine readCommandLine(int argc, const char* const* argv, const ProgramSyntax& syntax)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(syntax.description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示して終わります。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョン情報を表示して終わります。"));
    parser.addOption(help);
    parser.addOption(version);
    for (const ProgramFlag& flag : syntax.flags)
        parser.addOption(QCommandLineOption(flag.name, flag.help));
    if (!syntax.argument.isEmpty())
        parser.addPositionalArgument(syntax.argument, syntax.argumentHelp, syntax.argumentSyntax);

    QStringList arguments;
    // argv[0] goes in too, because parse() takes the first entry for the program's name and skips
    // it.
    for (int i = 0; i < argc; ++i)
        arguments << decodeFileName(argv[i]);

    CommandLine line;
    // The parser names the program after the application object's first
    // argument, or a placeholder when there is none yet; the usage line
    // names it as it is typed.
    QString helpText = parser.helpText();
    // In "Usage: ./app [options]" the name runs from 7 to 12. If either mark is missing, the check
    // below fails and the text stays as Qt made it.
    const qsizetype nameStart = helpText.indexOf(QLatin1Char(' ')) + 1;
    const qsizetype nameEnd = helpText.indexOf(QStringLiteral(" [options]"));
    if (nameStart > 0 && nameEnd > nameStart)
        helpText.replace(nameStart, nameEnd - nameStart, syntax.name);
    // The order decides: an unknown option wins over --help, and --help wins over --version.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::usageError;
        line.text = syntax.name + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') +
                    QStringLiteral("使い方は \"") + syntax.name + QStringLiteral(" --help\" で表示されます。\n");
    } else if (parser.isSet(help)) {
        line.action = CommandLine::showHelp;
        line.text = helpText;
    } else if (parser.isSet(version)) {
        line.action = CommandLine::showVersion;
    } else {
        line.arguments = parser.positionalArguments();
        // Flags come out in the order of `syntax`, each once, however often they were typed.
        for (const ProgramFlag& flag : syntax.flags)
            if (parser.isSet(flag.name))
                line.flags << flag.name;
    }
    return line;
}

}  // namespace platform
