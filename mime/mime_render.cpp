// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/mime_render.h"

#include "mime/file_stream.h"
#include "mime/header_text.h"
#include "mime/input_guard.h"
#include "mime/message_renderer.h"
#include "platform/text/error_text.h"

#include <gmime/gmime.h>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace mime {
namespace {

// Renders a mail message from a file or from memory through one shared path. The entry points set
// up GMime, wrap their input in a stream and call render, which parses it, runs a MessageRenderer
// over the result and appends notes. Parser warnings arrive through a callback, are turned into
// text for the reader and gathered in a set, so that each appears once however often it came up.
const char* warningText(GMimeParserWarning warning)
{
    switch (warning) {
    case GMIME_WARN_TRUNCATED_MESSAGE: return "メッセージが途中で切れています";
    case GMIME_WARN_MALFORMED_MULTIPART: return "中身のないマルチパートがあります";
    case GMIME_WARN_MALFORMED_MESSAGE: return "メッセージの形式が壊れています";
    case GMIME_WARN_PART_WITHOUT_CONTENT: return "本文のないパートがあります";
    case GMIME_WARN_INVALID_CONTENT_TYPE: return "不正な Content-Type があり、application/octet-stream とみなしました";
    default: return nullptr;
    }
}

// Warnings that warningText answers with null are left out.
void collectWarning(gint64, GMimeParserWarning warning, const char*, gpointer notes)
{
    if (const char* text = warningText(warning))
        static_cast<std::set<std::string>*>(notes)->insert(text);
}

// Parses `source` (seekable) and renders it.
void render(GMimeStream* source, OutputCode code, const Sink& sink, LineEnd lineEnd)
{
    GMimeParserOptions* options = newParserOptions();
    std::set<std::string> warnings;
    // `options` keeps a bare pointer to the set, so the set has to outlive its use.
    g_mime_parser_options_set_warning_callback(options, collectWarning, &warnings);
    InputGuard guard(source);
    GMimeParser* parser = g_mime_parser_new_with_stream(guard.stream());
    // Part contents stay in the stream and are read from it while rendering, so the stream has to
    // stay alive until the message is released.
    g_mime_parser_set_persist_stream(parser, TRUE);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MESSAGE);
    GMimeMessage* message = g_mime_parser_construct_message(parser, options);

    RenderedText out(code, sink, lineEnd);
    MessageRenderer renderer(options, out);
    if (message)
        renderer.renderMessage(message);
    else
        renderer.note("メッセージとして読めませんでした");
    if (!guard.notes().empty() || !warnings.empty())
        out.finishLine();
    for (const std::string& text : guard.notes())
        renderer.note(text);
    for (const std::string& text : warnings)
        renderer.note(text);
    out.flush();

    if (message)
        g_object_unref(message);
    g_object_unref(parser);
    g_mime_parser_options_free(options);
}

}  // namespace

void initialiseGMime()
{
    // call_once makes concurrent first callers wait until g_mime_init is done.
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

bool renderMessageFile(const std::string& path, OutputCode code, const Sink& sink, std::string& error,
                       LineEnd lineEnd)
{
    initialiseGMime();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = fd < 0 ? platform::errorText(errno) : "not a regular file";
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // A one-byte read brings out a read error while the sink has still received nothing. pread
    // leaves the file offset alone, and an empty file gives 0, which passes.
    char probe;
    if (::pread(fd, &probe, 1, 0) < 0) {
        // errno is taken before close, which may overwrite it.
        error = platform::errorText(errno);
        ::close(fd);
        return false;
    }
    GMimeStream* stream = newFileStream(fd);  // owns fd
    render(stream, code, sink, lineEnd);
    g_object_unref(stream);
    return true;
}

void renderMessageBytes(std::string_view message, OutputCode code, const Sink& sink, LineEnd lineEnd)
{
    initialiseGMime();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(message.data(), message.size());
    render(stream, code, sink, lineEnd);
    g_object_unref(stream);
}

std::string renderMessageBytes(std::string_view message, OutputCode code)
{
    std::string text;
    // Just a first guess at the size; the text can outgrow it.
    text.reserve(message.size());
    renderMessageBytes(message, code, [&](std::string_view bytes) { text.append(bytes); });
    return text;
}

}  // namespace mime
