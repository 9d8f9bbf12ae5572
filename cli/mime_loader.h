#pragma once
// Finds and loads the mail-message module once, beside the program: in
// ../lib/sorafumi/ from the folder that holds the running program (the
// same layout in the build tree and where it is installed).

#include "cli/mime_module.h"

#include <string>

// The module, or nullptr with the reason in `error`.
const SorafumiMimeModule* mimeModule(std::string& error);
