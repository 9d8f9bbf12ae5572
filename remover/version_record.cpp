// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "remover/version_record.h"

namespace kesumi {

void printVersionRecord(std::ostream& out)
{
    out << "FileVersion number: " << kFileVersionNumber << '\n'
        << "ProductVersion number: " << kProductVersionNumber << '\n';
    for (const auto& [field, text] : kVersionTexts)
        out << field << ": " << text << '\n';
}

}  // namespace kesumi
