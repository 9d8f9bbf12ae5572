// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A file being written that appears in its folder only once it is whole.
// It is made without a name (O_TMPFILE) and linked under its final name
// when it is placed. Only where it replaces a file does it need a name
// beside that one for a moment, since only a rename replaces a name at
// once: it is linked under a temporary name just before and renamed over
// the old file. So a run that ends before placing, however it ends (an
// interrupt, a kill, a crash), leaves nothing behind in the folder; one that
// ends in that moment of replacing leaves the temporary name. Where the file
// system cannot make a file without a name, or /proc is not there to link
// one by, the file is made under the temporary name from the start, renamed
// when placed and removed by abandon().
//
// Every name is made relative to the folder's descriptor, taken when the
// file is opened, so a folder renamed or swapped for a link meanwhile does
// not move the file elsewhere.
//
// A temporary name says whose it is: ".sorafumi-HOST-PID-" and 16 random
// hexadecimal digits. removeLeftTemporaryFiles() removes those of processes
// of this machine that have ended, and a folder walk passes them over
// (isTemporaryFileName()).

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

    // A new file in `folder` (a path; links in it are followed), with `mode`
    // less the umask. False with errno set when it cannot be made (ENOENT:
    // the folder is not there).
    bool open(const std::string& folder, mode_t mode, Naming naming = Naming::UnnamedWherePossible);
    // The same in the folder open at `folder`. The descriptor stays the
    // caller's, who keeps it open until the file is placed or abandoned.
    bool openIn(int folder, mode_t mode, Naming naming = Naming::UnnamedWherePossible);
    int descriptor() const { return fd_; }
    // The folder's descriptor while the file is open, or -1.
    int folder() const { return folder_; }
    // Gives the file the name `name` in its folder and closes it. Where
    // `replace` is false and the name is taken, fails with EEXIST and keeps
    // the file for another try. Other failures (errno set) leave the file
    // for abandon(); a failure to close a file already placed is reported too.
    bool placeAs(const std::string& name, bool replace);
    // Removes the file unless it has been placed.
    void abandon();

private:
    // Tries random temporary names until `make` makes one (true) or fails
    // other than with EEXIST (false, errno set).
    template <class Make>
    bool withFreeTemporaryName(Make make);
    // Links the open file without a name as `name`.
    bool link(const std::string& name) const;
    bool closeDescriptor();
    void closeFolder();

    std::string temporary_;  // empty while the file has no name (or once placed)
    int folder_ = -1;
    bool ownsFolder_ = false;  // opened by open(), closed with the file
    int fd_ = -1;
};

// A temporary name of the process `pid` of this machine: the name given
// the random digits `letters` (16 hexadecimal digits).
std::string temporaryFileName(pid_t pid, const std::string& letters = "0123456789abcdef");
// True for a name of the form of temporaryFileName(), of any machine.
bool isTemporaryFileName(const std::string& name);
// Removes the files in the folder open at `folder` whose temporary names
// are those of processes of this machine that have ended. Nothing else is
// touched: a name of another machine, or of a process still running, stays.
void removeLeftTemporaryFiles(int folder);

}  // namespace platform
