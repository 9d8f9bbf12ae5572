// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Finds and loads the mail-message module once, beside the program: in
// the library folder's sorafumi/, reached from the folder that holds the
// running program (SORAFUMI_MIME_MODULE_BELOW_PROGRAM, e.g.
// ../lib/x86_64-linux-gnu/sorafumi; the same layout in the build tree and
// wherever it is installed).

#include "cli/mime_module.h"

#include <string>

// The module, or nullptr with the reason in `error`.
const SorafumiMimeModule* mimeModule(std::string& error);
