// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What sorafumi-decode says on standard error: one line per message, the
// program's name first, the designed text of the decoder's message boxes
// (a CR LF inside it becomes a blank) and the reason at the end:
//   sorafumi-decode: [f.eml] このファイルがありません。 (アクセスが許可されていません)

#include <string>

namespace cli_messages {

inline constexpr const char* kProgram = "sorafumi-decode";

// How messages name standard output.
inline constexpr const char* kStandardOutput = "標準出力";

// The reasons that the system does not give.
inline constexpr const char* kChangedWhileRead = "the file changed while it was read";
inline constexpr const char* kNotARegularFile = "not a regular file";
inline constexpr const char* kNoMboxMessage = "no message in mbox form";
inline constexpr const char* kLinkLeadsOut = "a link that leads out of the folder walked";
// Followed by the output's name.
inline constexpr const char* kSameAsOutput = "the same file as the output ";
// Follows the link's path.
inline constexpr const char* kLinkInOutputFolder = " is a link; links below the output folder are not followed";

// A stream that is read twice (detection, then decoding) whose copy found
// no more room, and why (StreamCopy's bounds).
inline constexpr const char* kTooLargeToReadTwice = "二度読むには大きすぎる入力です。";
inline constexpr const char* kUnparsedMessage = "cannot be parsed as a message";

// `text` as one line with the program's name; `reason` in parentheses when it is not empty.
std::string line(const std::string& text, const std::string& reason = {});

// The text for an error number as every program words it
// (platform::errorText); empty for 0.
std::string reasonOf(int error);

// The decoder's two messages about the input `name`.
std::string missingFile(const std::string& name, int error);
std::string systemError(const std::string& name, const std::string& reason);
std::string tooLargeToReadTwice(const std::string& name);

// A message of an mbox file, `name`, that cannot be parsed: its "From " line is `line`.
std::string unparsedMessage(const std::string& name, unsigned long long line);

}  // namespace cli_messages
