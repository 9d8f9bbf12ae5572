#include "cli/messages.h"

#include "cli/stream_copy.h"
#include "decoder/decoder_messages.h"

#include <cstring>

namespace cli_messages {

std::string line(const std::string& text, const std::string& reason)
{
    std::string result = std::string(kProgram) + ": ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            result += ' ';
            ++i;
        } else {
            result += text[i];
        }
    }
    if (!reason.empty())
        result += " (" + reason + ")";
    return result + "\n";
}

std::string reasonOf(int error) { return error == 0 ? std::string() : std::strerror(error); }

std::string missingFile(const std::string& name, int error)
{
    return line(decoder_messages::missingFile(name), reasonOf(error));
}

std::string systemError(const std::string& name, const std::string& reason)
{
    return line("[" + name + "]\r\n" + decoder_messages::kSystemError, reason);
}

std::string tooLargeToReadTwice(const std::string& name)
{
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
