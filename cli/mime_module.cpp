// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/mime_module.h"
#include "decoder/simd/simd_level.h"
#include "mime/mime_render.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace {

// The blank line before the next "From " line separates the messages and
// belongs to neither.
gint64 withoutSeparator(int fd, gint64 begin, gint64 end)
{
    // Filled from the right, so the last two bytes are at tail + 2 even for a short range. A range
    // ending in "a\n\n" loses one byte and one ending in "a\r\n\r\n" loses two, which keeps the
    // newline of the last line.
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

mime::OutputCode codeOf(int form) { return form & kSorafumiMimeUtf8 ? mime::OutputCode::Utf8 : mime::OutputCode::ShiftJis; }
mime::LineEnd lineEndOf(int form) { return form & kSorafumiMimeLf ? mime::LineEnd::Lf : mime::LineEnd::CrLf; }

int renderFile(const char* path, int form, SorafumiWrite write, void* context, char* error, size_t errorSize)
{
    std::string reason;
    const bool read = mime::renderMessageFile(
        path, codeOf(form), [&](std::string_view bytes) { write(context, bytes.data(), bytes.size()); }, reason,
        lineEndOf(form));
    if (!read && errorSize > 0) {
        const std::size_t n = std::min(reason.size(), errorSize - 1);
        std::memcpy(error, reason.data(), n);
        error[n] = '\0';
    }
    return read ? 1 : 0;
}

void renderBytes(const char* data, size_t size, int form, SorafumiWrite write, void* context)
{
    mime::renderMessageBytes(std::string_view(data, size), codeOf(form),
                             [&](std::string_view bytes) { write(context, bytes.data(), bytes.size()); }, lineEndOf(form));
}

// The offset of the first line after the one at `from` that begins with
// "From ", where GMime's mbox parser would take up again; -1 when there is none.
gint64 nextFromLine(int fd, gint64 from)
{
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr std::string_view kOpening = "\nFrom ";
    std::string window;  // the bytes from `windowAt` on, the last few of the block before kept
    gint64 windowAt = from;
    std::vector<char> block(kBlock);
    for (gint64 at = from;;) {
        const ssize_t n = ::pread(fd, block.data(), kBlock, at);
        if (n <= 0)
            return -1;
        window.append(block.data(), static_cast<std::size_t>(n));
        at += n;
        const std::size_t found = window.find(kOpening);
        if (found != std::string::npos)
            return windowAt + static_cast<gint64>(found) + 1;
        const std::size_t kept = std::min(window.size(), kOpening.size() - 1);
        windowAt += static_cast<gint64>(window.size() - kept);
        window.erase(0, window.size() - kept);
    }
}

// Hands on the messages of the mbox file from `from` on, up to the first
// that GMime cannot parse: that one goes to `unparsed` by the offset of its
// "From " line. Returns where to go on (the next "From " line after it), or
// -1 at the end of the file.
gint64 parseMboxFrom(int fd, gint64 from, SorafumiRange message, SorafumiOffset unparsed, void* context, bool& any)
{
    const int own = ::dup(fd);
    if (own < 0)
        return -1;
    GMimeStream* stream = g_mime_stream_fs_new_with_bounds(own, from, -1);  // closes `own` when it goes
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MBOX);
    gint64 next = -1;
    while (!g_mime_parser_eos(parser)) {
        GMimeMessage* parsed = g_mime_parser_construct_message(parser, nullptr);
        if (!parsed) {
            // A "From " line with nothing after it is no message; anything
            // else is one that is named and stepped over.
            const gint64 marker = g_mime_parser_get_mbox_marker_offset(parser);
            if (marker >= 0) {
                any = true;
                unparsed(context, static_cast<std::uint64_t>(marker));
                next = nextFromLine(fd, marker);
            }
            break;
        }
        const gint64 begin = g_mime_parser_get_headers_begin(parser);
        const gint64 end = g_mime_parser_tell(parser);
        g_object_unref(parsed);
        if (begin < 0 || end < begin)
            continue;
        any = true;
        message(context, static_cast<std::uint64_t>(begin), static_cast<std::uint64_t>(withoutSeparator(fd, begin, end)));
    }
    g_object_unref(parser);
    return next;
}

int forEachMboxMessage(int fd, SorafumiRange message, SorafumiOffset unparsed, void* context)
{
    mime::initialiseGMime();
    bool any = false;
    for (gint64 from = 0; from >= 0;)
        from = parseMboxFrom(fd, from, message, unparsed, context, any);
    return any ? 1 : 0;
}

void useSimdLevel(int level) { setSimdLevel(static_cast<SimdLevel>(level)); }

constexpr SorafumiMimeModule kModule{kSorafumiMimeModuleVersion, renderFile, renderBytes, forEachMboxMessage,
                                     useSimdLevel};

// GMime's start-up checks GPGME's version, and GPGME ignores SIGPIPE for the
// whole process, for its pipes to gpg (which the rendering never uses). The
// program's own handling is put back: a closed pipe on standard output
// ends it quietly, as it ends other Unix filters.
void initialiseKeepingSigpipe()
{
    struct sigaction before {};
    const bool known = ::sigaction(SIGPIPE, nullptr, &before) == 0;
    mime::initialiseGMime();
    if (known)
        ::sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const SorafumiMimeModule* sorafumi_mime_module(void)
{
    static const bool initialised = (initialiseKeepingSigpipe(), true);
    (void)initialised;
    return &kModule;
}
