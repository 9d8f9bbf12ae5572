#include "cli/mbox_split.h"

#include <gmime/gmime.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

// The blank line before the next "From " line separates the messages and
// belongs to neither.
gint64 withoutSeparator(int fd, gint64 begin, gint64 end)
{
    char tail[4] = {};
    const gint64 size = std::min<gint64>(4, end - begin);
    if (size < 2 || ::pread(fd, tail + 4 - size, static_cast<std::size_t>(size), end - size) != size)
        return end;
    if (size == 4 && std::memcmp(tail, "\r\n\r\n", 4) == 0)
        return end - 2;
    if (std::memcmp(tail + 2, "\n\n", 2) == 0)
        return end - 1;
    return end;
}

// True when the line at `line` (with `size` bytes in view) is a quoted
// "From " line: one or more '>' and then "From ".
bool quotedFromLine(const char* line, std::size_t size)
{
    std::size_t quotes = 0;
    while (quotes < size && line[quotes] == '>')
        ++quotes;
    return quotes > 0 && size - quotes >= 5 && std::memcmp(line + quotes, "From ", 5) == 0;
}

}  // namespace

bool forEachMboxMessage(int fd, const std::function<void(std::uint64_t begin, std::uint64_t end)>& message)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { g_mime_init(); });

    const int own = ::dup(fd);
    if (own < 0)
        return false;
    ::lseek(own, 0, SEEK_SET);
    GMimeStream* stream = g_mime_stream_fs_new(own);  // closes `own` when it goes
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MBOX);
    bool any = false;
    while (!g_mime_parser_eos(parser)) {
        GMimeMessage* parsed = g_mime_parser_construct_message(parser, nullptr);
        if (!parsed)
            break;
        const gint64 begin = g_mime_parser_get_headers_begin(parser);
        const gint64 end = g_mime_parser_tell(parser);
        g_object_unref(parsed);
        if (begin < 0 || end < begin)
            continue;
        any = true;
        message(static_cast<std::uint64_t>(begin), static_cast<std::uint64_t>(withoutSeparator(fd, begin, end)));
    }
    g_object_unref(parser);
    return any;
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
        const void* lastEnd = ::memrchr(buffer, '\n', taken);
        if (lastEnd)
            taken = static_cast<std::size_t>(static_cast<const char*>(lastEnd) - buffer) + 1;
    }
    at_ += taken;
    const bool endsLine = buffer[taken - 1] == '\n';
    std::size_t kept = 0;
    for (std::size_t line = 0; line < taken;) {
        const bool lineStart = line > 0 || atLineStart_;
        const char* lineEnd = static_cast<const char*>(std::memchr(buffer + line, '\n', taken - line));
        const std::size_t next = lineEnd ? static_cast<std::size_t>(lineEnd - buffer) + 1 : taken;
        const std::size_t from = lineStart && quotedFromLine(buffer + line, next - line) ? line + 1 : line;
        std::memmove(buffer + kept, buffer + from, next - from);
        kept += next - from;
        line = next;
    }
    atLineStart_ = endsLine;
    return static_cast<ssize_t>(kept);
}
