// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Whether a QApplication can be created here. Qt ends the process when the
// windowing system it is to use cannot be reached, so the programs ask
// first, and work on the terminal (or say why they cannot) otherwise.
//
// The windowing systems are tried for real: an X display by opening a
// connection to it (with its authorisation), a Wayland display by connecting
// to its socket. A Qt platform named in QT_QPA_PLATFORM decides which is
// tried ("xcb", "wayland", or a list of them separated by ";"); any other
// platform ("offscreen", say) needs no display and counts as usable.
// Without QT_QPA_PLATFORM either display will do.

#include <string>

namespace platform {

struct DisplayCheck {
    bool usable = false;
    // The display that was tried and did not answer, as the environment
    // names it (":99"); empty when no display is named at all.
    std::string display;
};

DisplayCheck checkDisplay();

}  // namespace platform
