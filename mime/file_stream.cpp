// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/file_stream.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Provides a read-only GMime stream over a file descriptor, with substreams that share the
// descriptor through a counted SharedFile. Each stream has its own position, bounds and buffer and
// reads by absolute offset, so streams do not disturb each other's place. newFileStream makes the
// first stream, GMime calls the functions that the class initializer installs, and the finalizer
// of the last stream closes the file.
constexpr std::size_t kBufferSize = 256 * 1024;

// The file, shared by a stream and its substreams.
struct SharedFile {
    int fd;
    // Taken once in newFileStream; a file that grows later still ends here for an unbounded
    // stream.
    gint64 size;
    // A plain int, so streams of one file must not be created or released on several threads at
    // once.
    int references;
};

}  // namespace

extern "C" {

typedef struct _SorafumiFileStream {
    // Must stay the first member: the casts between GMimeStream and this type rely on the shared
    // address.
    GMimeStream parent;
    SharedFile* file;
    char* buffer;        // kBufferSize bytes once a small read asks for it
    gint64 bufferStart;  // file offset of buffer[0]
    // Bytes of `buffer` that are valid; 0 makes the buffer test in streamRead fail at every
    // position.
    gsize bufferLength;
} SorafumiFileStream;

typedef struct _SorafumiFileStreamClass {
    GMimeStreamClass parent_class;
} SorafumiFileStreamClass;

G_DEFINE_TYPE(SorafumiFileStream, sorafumi_file_stream, GMIME_TYPE_STREAM)

}  // extern "C"

namespace {

SorafumiFileStream* self(GMimeStream* stream) { return reinterpret_cast<SorafumiFileStream*>(stream); }

gint64 endOf(GMimeStream* stream)
{
    return stream->bound_end != -1 ? stream->bound_end : self(stream)->file->size;
}

// pread leaves the descriptor's own offset alone, which lets streams share it. May return less
// than `length`.
ssize_t readFile(SharedFile* file, char* into, std::size_t length, gint64 at)
{
    ssize_t n;
    do
        n = ::pread(file->fd, into, length, static_cast<off_t>(at));
    while (n < 0 && errno == EINTR);
    return n;
}

ssize_t streamRead(GMimeStream* stream, char* buf, size_t len)
{
    SorafumiFileStream* s = self(stream);
    const gint64 end = endOf(stream);
    if (stream->position >= end)
        return stream->bound_end != -1 ? -1 : 0;
    // Clips the read to the bound, so a substream never hands out bytes that follow its part.
    len = static_cast<size_t>(std::min<gint64>(static_cast<gint64>(len), end - stream->position));
    const gint64 at = stream->position;
    if (s->buffer && at >= s->bufferStart && at < s->bufferStart + static_cast<gint64>(s->bufferLength)) {
        const auto offset = static_cast<std::size_t>(at - s->bufferStart);
        // May return less than asked: with bufferStart 1000 and 262144 valid bytes, a read of 500
        // at 263000 gets the last 144.
        const std::size_t n = std::min(len, s->bufferLength - offset);
        std::memcpy(buf, s->buffer + offset, n);
        stream->position += static_cast<gint64>(n);
        return static_cast<ssize_t>(n);
    }
    // Large reads, and reads near the end of a small substream (a part of a
    // few bytes), go straight to the file: a buffer would only be copied.
    if (len >= kBufferSize / 4 || end - at <= static_cast<gint64>(kBufferSize / 4)) {
        // The limit is 65536 bytes: a read of 4096 with 50000 left comes here, with 100000 left it
        // fills the buffer. The buffer stays valid, as it records its own offset.
        const ssize_t n = readFile(s->file, buf, len, at);
        if (n > 0)
            stream->position += n;
        return n;
    }
    if (!s->buffer)
        s->buffer = static_cast<char*>(g_malloc(kBufferSize));
    // May read beyond the stream's bound; `len` is already clipped, so those bytes are not handed
    // out.
    const ssize_t n = readFile(s->file, s->buffer, kBufferSize, at);
    if (n <= 0) {
        // The failed read may have touched the old contents, so they are given up.
        s->bufferLength = 0;
        return n;
    }
    s->bufferStart = at;
    s->bufferLength = static_cast<gsize>(n);
    const std::size_t copied = std::min(len, static_cast<std::size_t>(n));
    std::memcpy(buf, s->buffer, copied);
    stream->position += static_cast<gint64>(copied);
    return static_cast<ssize_t>(copied);
}

ssize_t streamWrite(GMimeStream*, const char*, size_t) { return -1; }
int streamFlush(GMimeStream*) { return 0; }
// Leaves the descriptor open because other streams may share it; the finalizer closes it.
int streamClose(GMimeStream*) { return 0; }
gboolean streamEos(GMimeStream* stream) { return stream->position >= endOf(stream); }
int streamReset(GMimeStream*) { return 0; }
gint64 streamTell(GMimeStream* stream) { return stream->position; }
gint64 streamLength(GMimeStream* stream) { return endOf(stream) - stream->bound_start; }

gint64 streamSeek(GMimeStream* stream, gint64 offset, GMimeSeekWhence whence)
{
    gint64 target;
    switch (whence) {
    case GMIME_STREAM_SEEK_SET: target = offset; break;
    case GMIME_STREAM_SEEK_CUR: target = stream->position + offset; break;
    case GMIME_STREAM_SEEK_END: target = endOf(stream) + offset; break;
    default: return -1;
    }
    // A refused seek leaves the position as it was. An unbounded stream may go past the end of the
    // file, where reads return 0.
    if (target < stream->bound_start || (stream->bound_end != -1 && target > stream->bound_end)) {
        errno = EINVAL;
        return -1;
    }
    stream->position = target;
    return target;
}

GMimeStream* streamSubstream(GMimeStream* stream, gint64 start, gint64 end)
{
    auto* sub = static_cast<SorafumiFileStream*>(g_object_new(sorafumi_file_stream_get_type(), nullptr));
    sub->file = self(stream)->file;
    // Keeps the file open for the substream even if its parent is released first.
    ++sub->file->references;
    // `start` and `end` are offsets in the file, not in the parent, since positions go to pread as
    // they are.
    g_mime_stream_construct(GMIME_STREAM(sub), start, end);
    return GMIME_STREAM(sub);
}

}  // namespace

extern "C" {

static void sorafumi_file_stream_finalize(GObject* object)
{
    SorafumiFileStream* s = reinterpret_cast<SorafumiFileStream*>(object);
    g_free(s->buffer);
    // `file` is null in an object that was created but never given one.
    if (s->file && --s->file->references == 0) {
        ::close(s->file->fd);
        delete s->file;
    }
    // Comes last, because the parent class goes on to tear down the object itself.
    G_OBJECT_CLASS(sorafumi_file_stream_parent_class)->finalize(object);
}

static void sorafumi_file_stream_class_init(SorafumiFileStreamClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = sorafumi_file_stream_finalize;
    GMimeStreamClass* stream = GMIME_STREAM_CLASS(klass);
    stream->read = streamRead;
    stream->write = streamWrite;
    stream->flush = streamFlush;
    stream->close = streamClose;
    stream->eos = streamEos;
    stream->reset = streamReset;
    stream->seek = streamSeek;
    stream->tell = streamTell;
    stream->length = streamLength;
    stream->substream = streamSubstream;
}

static void sorafumi_file_stream_init(SorafumiFileStream* s)
{
    s->file = nullptr;
    s->buffer = nullptr;
    s->bufferStart = 0;
    s->bufferLength = 0;
}

}  // extern "C"

namespace mime {

// Takes over `fd`: it is closed with the last stream that shares it, so the caller must not close
// it.
GMimeStream* newFileStream(int fd)
{
    // Zeroed first, so if fstat fails the size is 0 and the stream reads as empty.
    struct stat st {};
    ::fstat(fd, &st);
    auto* s = static_cast<SorafumiFileStream*>(g_object_new(sorafumi_file_stream_get_type(), nullptr));
    s->file = new SharedFile{fd, static_cast<gint64>(st.st_size), 1};
    g_mime_stream_construct(GMIME_STREAM(s), 0, -1);
    return GMIME_STREAM(s);
}

}  // namespace mime
