// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The MIME path for the editor: a file that is a mail message, rendered
// whole (mime/) as Shift JIS lines. Files that are no mail messages are
// left to the designed decoding.

#include "mainwindow/file_conversion.h"

#include <optional>
#include <string>

// Nothing when `path` is no mail message; otherwise its rendering, or a
// failure when it cannot be read.
std::optional<ConversionResult> renderMailForEditor(const std::string& path);
