// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What every main-window benchmark runs in: an empty settings store, a
// private data folder and a working folder of its own, all below one
// temporary folder that is removed at the end, and a prompter that answers
// every message box at once (and counts them) but shows the progress of a
// batch in its real dialog, as a run by hand does.

#include "platform/dialog_prompter.h"
#include "platform/scripted_prompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <string>

namespace bench_window {

class BenchPrompter : public platform::ScriptedPrompter {
public:
    std::unique_ptr<platform::BatchProgress> batchProgress(QWidget* owner, int total) override
    {
        return dialogs_.batchProgress(owner, total);
    }

private:
    platform::DialogPrompter dialogs_;
};

class BenchEnvironment {
public:
    BenchEnvironment();
    ~BenchEnvironment();
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;

    // A folder below the temporary folder, made on first use.
    std::filesystem::path folder(const std::string& name) const;
    std::size_t messageBoxCount() const { return prompter_.messageBoxes().size(); }

private:
    std::filesystem::path root_;
    BenchPrompter prompter_;
    platform::PrompterInstallation* installation_;
};

// The one environment of the run; it exists while the benchmarks run.
BenchEnvironment& environment();

// Runs posted events until `done` holds or about two seconds have passed.
template <class Condition>
bool processEventsUntil(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace bench_window
