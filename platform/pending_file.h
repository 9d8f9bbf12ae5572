#pragma once
// A file being written that appears in its folder only once it is whole.
// It is made without a name (O_TMPFILE) and linked under its final name
// only when it is placed (under a hidden temporary name just before, when
// it replaces a file); so a run that ends before then, however it ends (an
// interrupt, a kill, a crash), leaves nothing behind in the folder. Where
// the file system cannot make a file without a name, or /proc is not there
// to link one by, the file is made under the hidden temporary name from
// the start, renamed when placed and removed by abandon().

#include <string>

#include <sys/types.h>

namespace platform {

class PendingFile {
public:
    enum class Naming {
        UnnamedWherePossible,
        HiddenNameFromTheStart,
    };

    PendingFile() = default;
    ~PendingFile() { abandon(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // A new file in `folder`, with `mode` less the umask. Its temporary name
    // is "." + `base` + "." and random letters. False with errno set when
    // it cannot be made (ENOENT: the folder is not there).
    bool open(const std::string& folder, const std::string& base, mode_t mode,
              Naming naming = Naming::UnnamedWherePossible);
    int descriptor() const { return fd_; }
    // Gives the file the name `path` and closes it. Where `replace` is
    // false and the name is taken, fails with EEXIST and keeps the file for
    // another try. Other failures (errno set) leave the file for abandon();
    // a failure to close a file already placed is reported too.
    bool placeAt(const std::string& path, bool replace);
    // Removes the file unless it has been placed.
    void abandon();

private:
    // Tries random temporary names until `make` makes one (true) or fails
    // other than with EEXIST (false, errno set).
    template <class Make>
    bool withFreeTemporaryName(Make make);
    // Links the open file without a name as `path`.
    bool link(const std::string& path) const;
    bool closeDescriptor();

    std::string folder_;
    std::string base_;
    std::string temporary_;  // empty while the file has no name (or once placed)
    int fd_ = -1;
};

}  // namespace platform
