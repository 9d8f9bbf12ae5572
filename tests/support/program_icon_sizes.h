// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The sizes (square, in pixels) in which a window program's icon comes from
// its resources, smallest first, and the sizes the desktop's icon theme is
// given (cmake/HicolorIcons.cmake).

#include "platform/program_identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

inline const std::vector<int> kInstalledIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

inline std::vector<int> programIconSizes(const QString& iconName)
{
    std::vector<int> sizes;
    for (const QSize& size : platform::programIcon(iconName).availableSizes()) {
        EXPECT_EQ(size.width(), size.height()) << "a square icon";
        sizes.push_back(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}
