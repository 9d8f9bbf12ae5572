// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/messages.h"

#include "cli/stream_copy.h"
#include "decoder/decoder_messages.h"
#include "platform/text/error_text.h"
#include "platform/text/message_line.h"

namespace cli_messages {

std::string line(const std::string& text, const std::string& reason)
{
    // Only the text goes through messageLine; the reason is appended as it is given.
    std::string result = std::string(kProgram) + ": " + platform::messageLine(text);
    if (!reason.empty())
        result += " (" + reason + ")";
    return result + "\n";
}

// An error of 0 gives an empty reason, for which line() leaves out the parentheses.
std::string reasonOf(int error) { return error == 0 ? std::string() : platform::errorText(error); }

std::string missingFile(const std::string& name, int error)
{
    return line(decoder_messages::missingFile(name), reasonOf(error));
}

std::string systemError(const std::string& name, const std::string& reason)
{
    // The CR LF keeps the two-line form of a message box; line() has it folded into a blank.
    return line("[" + name + "]\r\n" + decoder_messages::kSystemError, reason);
}

std::string tooLargeToReadTwice(const std::string& name)
{
    // Worked out from StreamCopy's own bound, so the message follows a change of it; the division
    // rounds down to whole MiB.
    const std::string memory = std::to_string(StreamCopy::kMemoryBytes / (1024 * 1024)) + " MiB";
    return line("[" + name + "]\r\n" + kTooLargeToReadTwice,
                "its copy would take more than " + memory + " of memory or the disk's last free space; "
                "--code decodes a mail in one reading");
}

std::string unparsedMessage(const std::string& name, unsigned long long line)
{
    return systemError(name, std::string(kUnparsedMessage) + ", from line " + std::to_string(line));
}

}  // namespace cli_messages
