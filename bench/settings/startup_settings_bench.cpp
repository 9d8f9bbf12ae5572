// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// What the main window reads while it is created: some twenty values of
// Software\Kumoden\Sorafumi through TRegIO, one open and close of the store
// each, and the window placement.

#include "platform/tcomponent.h"
#include "settings/tregio.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stores a set of options once, then times reading values through TRegIO as a starting main window
// would. Writer and reader share these name tables, so a name added here is both stored and read.
// main() sets XDG_CONFIG_HOME to a new temporary folder before anything is stored, fills the store
// once the QApplication that the widgets need exists, runs the benchmark and deletes the folder.
constexpr const char* kTextValues[] = {"Open Dir", "Code", "View", "Editor Font Name", "ListBox Font Name"};
constexpr const char* kIntegerValues[] = {"Editor Font Size", "ListBox Font Size"};

// The key stays set in regio, so the reads and writes that follow go to the section chosen last.
void useMainWindowKey(TRegIO& regio, const char* dataKey)
{
    regio.Root_Key = platform::HKEY_CURRENT_USER;
    regio.Sub_Key = "Software";
    regio.Pgm_Key = "Kumoden";
    regio.Data_Key = dataKey;
}

void writeStartupSettings()
{
    TRegIO regio(nullptr);
    useMainWindowKey(regio, "Sorafumi\\Option");
    for (const char* name : kTextValues)
        regio.WriteString(name, std::string("\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e ") + name);
    for (const char* name : kIntegerValues)
        regio.WriteInteger(name, 12);
    regio.WriteBool("Read Only", true);
    useMainWindowKey(regio, "Sorafumi\\Filter");
    // Slots are named "1" to "10"; the loop in readStartupSettings() has to keep the same range.
    for (int slot = 1; slot <= 10; ++slot)
        regio.WriteString(std::to_string(slot), "\"Mail (*.eml)\",*.eml");
    QWidget window;
    window.setGeometry(100, 100, 640, 480);
    useMainWindowKey(regio, "Sorafumi\\Position");
    regio.SaveWindowPosition(&window);
}

void readStartupSettings(TRegIO& regio, QWidget& window)
{
    useMainWindowKey(regio, "Sorafumi\\Option");
    for (const char* name : kTextValues)
        benchmark::DoNotOptimize(regio.ReadString(name));
    for (const char* name : kIntegerValues)
        benchmark::DoNotOptimize(regio.ReadInteger(name));
    benchmark::DoNotOptimize(regio.ReadBool("Read Only"));
    useMainWindowKey(regio, "Sorafumi\\Filter");
    for (int slot = 1; slot <= 10; ++slot)
        benchmark::DoNotOptimize(regio.ReadString(std::to_string(slot)));
    useMainWindowKey(regio, "Sorafumi");
    regio.Data_Key = "Position";
    regio.LoadWindowPosition(&window);
}

// The TRegIO and the widget are made outside the loop, so their construction is not timed.
void BM_StartupSettings(benchmark::State& state)
{
    TRegIO regio(nullptr);
    QWidget window;
    for (auto _ : state)
        readStartupSettings(regio, window);
    // Five texts, two integers, one flag and ten filter slots; the window placement is not
    // counted. The number is written by hand and has to follow any change to the tables or the
    // slots.
    state.counters["values"] = 18;
}
BENCHMARK(BM_StartupSettings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // mkdtemp() overwrites the six X's in this string's own buffer, so folder then holds the real
    // path for XDG_CONFIG_HOME and for remove_all() at the end.
    std::string folder = (std::filesystem::temp_directory_path() / "kumoden-bench-XXXXXX").string();
    ::mkdtemp(folder.data());
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    writeStartupSettings();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
