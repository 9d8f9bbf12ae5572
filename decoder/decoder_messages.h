// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The messages that the file decoders show, and where they go.

#include <functional>
#include <string>

namespace decoder_messages {

inline constexpr const char* kCaption = "Sorafumi";
inline constexpr unsigned kIconError = 0x10;  // MB_ICONERROR with MB_OK (0)

inline std::string missingFile(const std::string& path)
{
    return "[" + path + "]\r\n" + "このファイルがありません。";
}

inline constexpr const char* kSystemError = "システムエラーです。";

// The system-error message for an output file that is not made because its
// folder, or what stands under its name, is not ours alone; `reason` says
// which.
inline std::string refusedOutput(const std::string& path, const std::string& reason)
{
    return "[" + path + "]\r\n" + kSystemError + "\r\n" + reason;
}

}  // namespace decoder_messages

// Receives a message box's text, caption and MB_ flag bits. The call
// returns once the user has seen the message.
using MessageSink = std::function<void(const std::string& text, const std::string& caption, unsigned flags)>;

// Writes the message to standard error, one line per line of the text.
void writeMessageToStandardError(const std::string& text, const std::string& caption, unsigned flags);
