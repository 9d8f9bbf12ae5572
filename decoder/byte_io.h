#pragma once
// Buffered file input and output for the decoders: fixed-size buffers, one
// system call per buffer, never the whole file in memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>

using byte = unsigned char;

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False when the file cannot be opened for reading or is a folder. With
    // `ctrlZEndsInput`, a byte 0x1A ends the input as if the file ended there.
    bool open(const std::string& path, bool ctrlZEndsInput);
    void close();

    // Makes at least `want` bytes (at most kLookAhead) available from the
    // current position unless the input ends first; returns how many bytes
    // are available, which is usually a whole buffer.
    std::size_t ensure(std::size_t want);
    const byte* position() const { return pos_; }
    const byte* limit() const { return end_; }
    void moveTo(const byte* p) { pos_ = p; }

    bool failed() const { return failed_; }
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }

    static constexpr std::size_t kLookAhead = 16;

private:
    int fd_ = -1;
    bool ctrlZEnds_ = false;
    bool ended_ = false;
    bool failed_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::unique_ptr<byte[]> buffer_;
    const byte* pos_ = nullptr;
    const byte* end_ = nullptr;
};

class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or truncates `path`. Refuses (returns false, touching nothing)
    // when `path` is the file that `source` reads, which would be destroyed.
    bool create(const std::string& path, const InputFile& source);
    // Writes to a descriptor that the caller owns.
    void attach(int fd);
    // Flushes and closes; false when any write failed.
    bool close();

    void put(byte b)
    {
        if (used_ == kCapacity)
            flush();
        buffer_[used_++] = b;
    }
    void put2(byte a, byte b)
    {
        if (used_ + 2 > kCapacity)
            flush();
        buffer_[used_] = a;
        buffer_[used_ + 1] = b;
        used_ += 2;
    }
    void write(const byte* data, std::size_t size);

    bool failed() const { return failed_; }

private:
    void flush();

    static constexpr std::size_t kCapacity = 256 * 1024;
    int fd_ = -1;
    bool owned_ = false;
    bool failed_ = false;
    std::unique_ptr<byte[]> buffer_;
    std::size_t used_ = 0;
};
