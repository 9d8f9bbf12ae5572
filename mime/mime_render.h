// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The MIME path: a whole mail message rendered as a reader wants it (see
// message_renderer.h), written as Shift JIS or UTF-8 with CR LF line ends
// (or LF ones, if asked).
// The message is read from a file or from memory; GMime keeps part
// contents in the file rather than in memory, so memory stays flat
// whatever the size of the message.

#include "mime/rendered_text.h"

#include <string>
#include <string_view>

namespace mime {

// GMime set up for the process; every entry point here does it first, and
// other users of GMime call it before theirs.
void initialiseGMime();

// False, with the reason in `error`, when the file cannot be opened or
// read; the sink then has received nothing. Damaged messages are rendered as
// well as they can be, with notes.
bool renderMessageFile(const std::string& path, OutputCode code, const Sink& sink, std::string& error,
                       LineEnd lineEnd = LineEnd::CrLf);

// A message held in memory (copied once into GMime's memory stream).
void renderMessageBytes(std::string_view message, OutputCode code, const Sink& sink, LineEnd lineEnd = LineEnd::CrLf);
std::string renderMessageBytes(std::string_view message, OutputCode code);

}  // namespace mime
