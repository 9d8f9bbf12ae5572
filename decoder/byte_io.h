// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// File input and output for the decoders: fixed-size buffers, one system
// call per buffer, never the whole file in memory.
//
// Reads go into a buffer of 256 KiB, which stays in the processor's cache
// while the passes read it; the file is copied into it rather than mapped,
// since setting up and tearing down the page tables of a mapping costs
// more than the copy. A long input goes on in pieces of 512 KiB read on a
// thread of its own: each piece is handed over with a wake-up of one thread
// by the other, which costs more than the larger piece's fall from the
// nearest cache.

#include "decoder/background_reader.h"
#include "decoder/background_writer.h"
#include "decoder/byte_sink.h"
#include "decoder/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

// What tells one state of a file from another: the same file, unchanged.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

class InputFile final : public ByteSource {
public:
    InputFile() = default;
    ~InputFile() override;

    // False when the file cannot be opened for reading or is a folder. With
    // `ctrlZEndsInput`, a byte 0x1A ends the input as if the file ended there.
    // The file is read `bufferBytes` at a time (0: kBufferBytes, and
    // kReadAheadBytes once the reading thread has taken over).
    bool open(const std::string& path, bool ctrlZEndsInput, std::size_t bufferBytes = 0);
    // An input that can be read only once (a pipe): `prefix`, its first
    // bytes, which must outlive the reading, then what `fd` gives from where
    // it stands (the descriptor stays the caller's). It cannot be rewound.
    // False when `fd` cannot be read.
    bool openStream(std::string_view prefix, int fd, bool ctrlZEndsInput, std::size_t bufferBytes = 0);
    void close();

    bool rewind() override;
    const FileIdentity& identity() const { return identity_; }

    // Looks at every byte read for ESC $ B, up to a byte 0x1A (where a mail
    // would end): the input then ends at once, and sawMailStart() is true.
    // For form data decoded on the guess that it is not mail.
    void endAtMailStart() { mailStart_ = {true, true}; }
    bool sawMailStart() const { return mailStart_.seen; }

    static constexpr std::size_t kBufferBytes = 256 * 1024;
    static constexpr std::size_t kReadAheadBytes = 512 * 1024;

private:
    bool start(int fd, bool ctrlZEndsInput, std::size_t bufferBytes);
    std::size_t refill(std::size_t want) override;
    std::size_t refillAhead(std::size_t want);
    void endAtCtrlZ(const byte* fresh);
    void lookForMailStart(const byte* fresh);

    // A long input goes on to be read by a thread of its own once this many
    // buffers have been read in place (a short one never starts it).
    static constexpr int kRefillsInPlace = 4;
    int fd_ = -1;
    bool once_ = false;  // opened with openStream
    bool ctrlZEnds_ = false;
    FileIdentity identity_;
    buffer_pool::Buffer buffer_;
    std::size_t capacity_ = 0;
    std::size_t readAheadBytes_ = 0;
    int refills_ = 0;
    std::unique_ptr<BackgroundReader> reader_;
    BackgroundReader::Buffer current_;  // the reader's buffer in view
    struct MailStartWatch {
        bool wanted = false;
        bool watching = false;
        bool seen = false;
        byte last[2] = {0, 0};  // the last two bytes looked at, the older first
    } mailStart_;
};

class OutputFile final : public ByteSink {
public:
    OutputFile();
    ~OutputFile() override;

    // Creates or truncates `path`. Refuses (returns false, touching nothing)
    // when `path` is the file that `source` reads, which would be destroyed.
    // A file of the private folder is made afresh, never through a link
    // (platform/private_folder.h); where the folder or what stands under
    // the name is not ours alone, refusal() says why it was not made.
    bool create(const std::string& path, const InputFile& source);
    const std::string& refusal() const { return refusal_; }
    // Writes to a descriptor that the caller owns, which stands at `at`
    // (looked up where it is not given).
    void attach(int fd, off_t at = -1);
    // Hands each full buffer to `sink` instead; false from it counts as a
    // failed write. A long output is handed over on a thread of its own,
    // one buffer after another, all before close() returns.
    void attach(std::function<bool(const byte*, std::size_t)> sink);
    // Flushes and closes; false when any write failed.
    bool close() override;

private:
    void makeRoom(std::size_t size) override;
    void writeLarge(const byte* data, std::size_t size) override;
    void flush(bool whole);
    bool writeOut(const byte* data, std::size_t size);
    BackgroundWriter::Drain backgroundDrain() const;

    // Writes end where the file's units of kWriteUnit bytes end, so that
    // the system keeps the file in pages of that size (more than a dozen
    // small ones otherwise for each write, which makes writing the file and
    // dropping it later several times as costly), and a unit of 512 KiB
    // takes half the hand-overs to the writing thread that one of 256 KiB
    // would. The buffer has room past a unit for what the passes ask room
    // for at once; the bytes past the unit's end go on to the next buffer.
    static constexpr std::size_t kWriteUnit = 512 * 1024;
    static constexpr std::size_t kCapacity = kWriteUnit + 128 * 1024;
    // A long output goes on to be written (or handed to the sink) by a
    // thread of its own once this many buffers have been written in place (a
    // short one never starts it).
    static constexpr int kFlushesInPlace = 4;
    buffer_pool::Buffer storage_;
    std::unique_ptr<BackgroundWriter> background_;
    int flushes_ = 0;
    off_t written_ = 0;  // where the next write lands in the file
    int fd_ = -1;
    std::function<bool(const byte*, std::size_t)> sink_;
    bool owned_ = false;
    std::string refusal_;
};
