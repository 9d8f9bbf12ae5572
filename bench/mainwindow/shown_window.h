// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The program's three windows with the main window shown and its first
// events run, as the benchmarks that work on a running window start.

#include "bench/mainwindow/bench_environment.h"
#include "filters/tfilterform.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"

namespace bench_window {

struct ShownWindow {
    ShownWindow() : window(&filterForm, &orgForm, QString())
    {
        window.show();
        processEventsUntil([] { return true; });
    }

    TFilterForm filterForm;
    TOrgForm orgForm;
    TForm1 window;
};

}  // namespace bench_window
