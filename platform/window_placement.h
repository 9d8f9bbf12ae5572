// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A window's placement, with the fields of the Windows WINDOWPLACEMENT
// record, read from and applied to a QWidget.
//
// The restored rectangle is the widget's normal geometry without the window
// frame (right = left + width, bottom = top + height), because the frame is
// not known before the window manager has shown the window; reading it back
// therefore gives exactly the rectangle that was applied. Qt has no
// minimized or maximized position: the widget keeps the ones last applied,
// and a widget that never had them reports -1, -1.

#include <cstdint>

class QWidget;

namespace platform {

inline constexpr std::uint32_t SW_SHOWNORMAL = 1;
inline constexpr std::uint32_t SW_SHOWMINIMIZED = 2;
inline constexpr std::uint32_t SW_SHOWMAXIMIZED = 3;
inline constexpr std::uint32_t WPF_SETMINPOSITION = 1;

struct POINT {
    std::int32_t x = -1;
    std::int32_t y = -1;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct WindowPlacement {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

WindowPlacement getWindowPlacement(const QWidget& window);

// Applies the rectangle and the two positions, and the show state that
// showCmd names; visibility is not changed. A maximized (or minimized)
// window stays so and gets the rectangle as its normal geometry.
void setWindowPlacement(QWidget& window, const WindowPlacement& placement);

}  // namespace platform
