// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/mbox_split.h"

#include "cli/messages.h"
#include "cli/mime_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// True when the line at `line` (with `size` bytes in view) is a quoted
// "From " line: one or more '>' and then "From ".
bool quotedFromLine(const char* line, std::size_t size)
{
    std::size_t quotes = 0;
    while (quotes < size && line[quotes] == '>')
        ++quotes;
    // ">>From x" matches; "From x" has no quote, and ">Fromage" lacks the blank after "From".
    return quotes > 0 && size - quotes >= 5 && std::memcmp(line + quotes, "From ", 5) == 0;
}

// The number of the line at each offset of a file asked for in rising
// order, counted on from the last one asked for.
class LineCounter {
public:
    explicit LineCounter(int fd) : fd_(fd) {}

    std::uint64_t lineAt(std::uint64_t offset)
    {
        char block[64 * 1024];
        while (at_ < offset) {
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block, offset - at_));
            const ssize_t n = ::pread(fd_, block, want, static_cast<off_t>(at_));
            if (n <= 0)
                break;
            for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', block + n - p))); ++p)
                ++line_;
            at_ += static_cast<std::uint64_t>(n);
        }
        return line_;
    }

private:
    int fd_;
    std::uint64_t at_ = 0;
    std::uint64_t line_ = 1;
};

struct MboxCallbacks {
    const std::function<void(std::uint64_t, std::uint64_t)>& message;
    const std::function<void(std::uint64_t)>& unparsed;
    LineCounter lines;
};

}  // namespace

bool forEachMboxMessage(int fd, const std::function<void(std::uint64_t begin, std::uint64_t end)>& message,
                        const std::function<void(std::uint64_t line)>& unparsed, std::string& error)
{
    const SorafumiMimeModule* module = mimeModule(error);
    if (!module)
        return false;
    MboxCallbacks callbacks{message, unparsed, LineCounter(fd)};
    const auto onMessage = [](void* context, std::uint64_t begin, std::uint64_t end) {
        static_cast<MboxCallbacks*>(context)->message(begin, end);
    };
    const auto onUnparsed = [](void* context, std::uint64_t offset) {
        auto& c = *static_cast<MboxCallbacks*>(context);
        c.unparsed(c.lines.lineAt(offset));
    };
    if (module->forEachMboxMessage(fd, onMessage, onUnparsed, &callbacks))
        return true;
    error = cli_messages::kNoMboxMessage;
    return false;
}

ssize_t MboxMessageReader::read(char* buffer, std::size_t size)
{
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, end_ - at_));
    if (want == 0)
        return 0;
    ssize_t n;
    do
        n = ::pread(fd_, buffer, want, static_cast<off_t>(at_));
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return n;
    auto taken = static_cast<std::size_t>(n);
    // Short of the end, stop after the last whole line, so that every line
    // start is looked at with its line in view.
    if (at_ + taken < end_) {
        // Bytes after the last newline are read again by the next call. Without any newline the
        // whole piece is taken, so a line longer than the buffer still moves on.
        const void* lastEnd = ::memrchr(buffer, '\n', taken);
        if (lastEnd)
            taken = static_cast<std::size_t>(static_cast<const char*>(lastEnd) - buffer) + 1;
    }
    at_ += taken;
    // Looked up before the loop shifts the bytes about.
    const bool endsLine = buffer[taken - 1] == '\n';
    std::size_t kept = 0;
    for (std::size_t line = 0; line < taken;) {
        const bool lineStart = line > 0 || atLineStart_;
        const char* lineEnd = static_cast<const char*>(std::memchr(buffer + line, '\n', taken - line));
        const std::size_t next = lineEnd ? static_cast<std::size_t>(lineEnd - buffer) + 1 : taken;
        const std::size_t from = lineStart && quotedFromLine(buffer + line, next - line) ? line + 1 : line;
        // ">From a\n" goes from 8 bytes to 7. A shortened line had at least six bytes and loses
        // one, so the result is never 0, which would mean the end, while bytes were taken.
        std::memmove(buffer + kept, buffer + from, next - from);
        kept += next - from;
        line = next;
    }
    atLineStart_ = endsLine;
    return static_cast<ssize_t>(kept);
}
