// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// --mime: one input rendered as a whole mail message (mime/), in the output
// code that the options ask for.

#include <string>

struct CliOptions;
class FdWriter;
class InputSource;

// Renders `input`, named `name` in messages, into `out`. False, with a
// message line appended to `messages`, when the input could not be read.
bool renderMimeInput(const InputSource& input, const std::string& name, const CliOptions& options, FdWriter& out,
                     std::string& messages);
