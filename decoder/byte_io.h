#pragma once
// Buffered file input and output for the decoders: fixed-size buffers, one
// system call per buffer, never the whole file in memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

using byte = unsigned char;

// What tells one state of a file from another: the same file, unchanged.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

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
    const FileIdentity& identity() const { return identity_; }

    static constexpr std::size_t kLookAhead = 16;

private:
    int fd_ = -1;
    bool ctrlZEnds_ = false;
    bool ended_ = false;
    bool failed_ = false;
    FileIdentity identity_;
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
    // Hands each full buffer to `sink` instead; false from it counts as a failed write.
    void attach(std::function<bool(const byte*, std::size_t)> sink);
    // Flushes and closes; false when any write failed.
    bool close();

    void put(byte b)
    {
        if (used_ == capacity_)
            flush();
        buffer_[used_++] = b;
    }
    void put2(byte a, byte b)
    {
        if (used_ + 2 > capacity_)
            flush();
        buffer_[used_] = a;
        buffer_[used_ + 1] = b;
        used_ += 2;
    }
    void write(const byte* data, std::size_t size);

    // Room for `size` bytes written straight into the buffer, handed back
    // with commit(the end of what was written).
    byte* reserve(std::size_t size)
    {
        if (used_ + size > capacity_)
            makeRoom(size);
        return buffer_.get() + used_;
    }
    void commit(byte* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    bool failed() const { return failed_; }

private:
    void flush();
    void makeRoom(std::size_t size);

    static constexpr std::size_t kCapacity = 256 * 1024;
    std::size_t capacity_ = kCapacity;
    int fd_ = -1;
    std::function<bool(const byte*, std::size_t)> sink_;
    bool owned_ = false;
    bool failed_ = false;
    std::unique_ptr<byte[]> buffer_;
    std::size_t used_ = 0;
};
