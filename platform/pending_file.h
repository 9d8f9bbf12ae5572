#pragma once
// A file being written that appears in its folder only once it is whole.
// It is made without a name (O_TMPFILE) and linked under a hidden
// temporary name only when it is closed, just before it is moved to its
// final name; so a run that ends before then, however it ends (an
// interrupt, a kill, a crash), leaves nothing behind in the folder. Where
// the file system cannot make a file without a name, or /proc is not there
// to link one by, the file is made under the hidden temporary name from
// the start and removed by abandon().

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
    // Closes the file, keeping it under its temporary name for placeAt().
    // False with errno set, the file removed, when that fails.
    bool close();
    // After close(): renames the file to `path`; where `replace` is false
    // and the name is taken, fails with EEXIST and keeps the file for
    // another try. Other failures leave the file for abandon().
    bool placeAt(const std::string& path, bool replace);
    // Removes the file, open or closed, unless it has been placed.
    void abandon();

private:
    // Tries random temporary names until `make` makes one (true) or fails
    // other than with EEXIST (false, errno set).
    template <class Make>
    bool withFreeTemporaryName(Make make);

    std::string folder_;
    std::string base_;
    std::string temporary_;  // empty while the file has no name
    int fd_ = -1;
};

}  // namespace platform
