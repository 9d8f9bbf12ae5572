// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Runs one of the programs themselves as a user starts them: with a settings
// folder of its own, without a display (or with DISPLAY set to `display`),
// `input` on its standard input.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <string>

struct ProgramRun {
    int exitCode = -1;  // -1: crashed or did not end
    std::string output;
    std::string errors;
};

inline ProgramRun runProgram(const QString& program, const QStringList& arguments,
                             const std::filesystem::path& configHome, const std::string& display = {},
                             const QByteArray& input = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(variable);
    if (!display.empty())
        environment.insert("DISPLAY", QString::fromStdString(display));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.string()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(20000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}
