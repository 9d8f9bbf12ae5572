// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/decoder_messages.h"

#include "platform/text/message_line.h"

#include <cstdio>

// Joins caption and text into one string and writes it with a single fwrite, by length, so
// embedded null bytes do not end it.
void writeMessageToStandardError(const std::string& text, const std::string& caption, unsigned /*flags*/)
{
    const std::string line = caption + ": " + platform::messageLine(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
