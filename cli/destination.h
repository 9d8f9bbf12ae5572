// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Where the decoded bytes go: standard output, or a named file that is
// replaced only once everything has been written. The bytes go to a file
// beside it that has no name yet (PendingFile), which is put in its place
// on commit() and dropped otherwise, so a failed or interrupted run leaves
// the old file as it was and nothing else. A named file that exists and is
// no regular file (a device, a pipe) is written in place.
//
// The file is never more readable than the inputs allow: commit() takes
// away the read and write permissions that an input did not have.
//
// A large file that is replaced is let go of in the background
// (platform/background_release.h): dropping it takes the system a while,
// and the output is complete by then.

#include "platform/pending_file.h"

#include <string>

#include <sys/stat.h>

class Destination {
public:
    Destination() = default;
    ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // Empty path: standard output. False with the reason in error() when the
    // file cannot be created.
    bool open(const std::string& path);
    int descriptor() const { return fd_; }
    // True when the descriptor `fd` reads the regular file that the path
    // named when it was opened (the file to be replaced).
    bool isReplacedFile(int fd) const;
    // Puts the file in place with no read or write permission that
    // `permitted` (permission bits) lacks.
    bool commit(mode_t permitted = 0666);
    void abandon();
    const std::string& error() const { return error_; }
    // The reason alone, as messages word it (platform::errorText).
    const std::string& reason() const { return reason_; }

private:
    bool fail(const std::string& what);
    // The file at the path, held open while it is replaced when it is large
    // (-1 otherwise), and let go of once it has no name left.
    int holdReplaced() const;
    static void letGoOf(int replaced);

    std::string path_;
    platform::PendingFile pending_;  // open (descriptor() >= 0) while a regular file is written
    std::string error_;
    std::string reason_;
    int fd_ = -1;
    bool ownsDescriptor_ = false;
    off_t replacedBytes_ = 0;  // the size of the regular file at the path when opened
    struct stat replaced_ {};  // that file; st_ino 0 when there is none
    mode_t mode_ = 0;          // the permissions the file is made with
};
