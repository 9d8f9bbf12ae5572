// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The files of -O: DIR/NAME.txt for each input, NAME being the input's name
// below its argument with the folders kept. No file is replaced unless
// `force`: a name that exists, or that an earlier input of the same run has
// taken, becomes NAME.1.txt, NAME.2.txt, ... Each file is written without
// a name beside its final one (PendingFile) and put in place only when it
// is complete, so a failure or an interrupt never leaves half a file.
//
// The folders below DIR are entered and made one level at a time, each
// relative to the one above it, and never through a link: a link below DIR
// (to a folder elsewhere, say) stops the files that would go through it.
// DIR itself is the user's to name, and may be a link. Where a folder that
// was there before the run is first written in, the temporary files that
// an ended run left there are removed.

#include "platform/pending_file.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <sys/types.h>

class OutputFolder {
public:
    OutputFolder(std::string folder, bool force);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // The path planned for `relative` (without ".txt"); called in the order of
    // the inputs, so that the names do not depend on which job ends first.
    // Within one argument no two inputs have the same name; names are
    // remembered against later arguments only when there are `several`.
    std::string plan(const std::string& relative, bool several = true);
    // The path for `relative` + ".txt" without planning (messages of an mbox):
    // the number is settled when the file is put in place.
    std::string pathOf(const std::string& relative) const { return folder_ + "/" + relative + ".txt"; }
    bool force() const { return force_; }
    const std::string& path() const { return folder_; }

    // A descriptor of the folder that holds `path` (a path that plan() or
    // pathOf() gave), with the folders that are missing made. `owned`: the
    // caller closes it (a folder below); otherwise it is the output folder's
    // own, open for the whole run. -1 with errno set when it cannot be
    // opened; where that is for a link in the way, `linkInTheWay` is the
    // link's path.
    int openFolderOf(const std::string& path, bool& owned, std::string& linkInTheWay);

private:
    // The folder itself, made with its missing parents on first use.
    int root();
    // The first time the run writes in `folder`: the files an ended run left.
    void tidy(int folder);

    std::string folder_;
    bool force_;
    bool fresh_;  // the folder did not exist when the run began
    std::set<std::string> planned_;
    std::mutex mutex_;  // guards root_ and tidied_ for the jobs
    int root_ = -1;
    std::set<std::pair<dev_t, ino_t>> tidied_;
};

// One file of the output folder, named only once it is complete.
class FolderFile {
public:
    FolderFile() = default;
    ~FolderFile();
    FolderFile(const FolderFile&) = delete;
    FolderFile& operator=(const FolderFile&) = delete;

    // A file without a name in the folder of `path` (opened, or made, by
    // `folder`), with `mode` less the umask. False with errno set, and
    // `linkInTheWay` as openFolderOf() sets it, when it cannot.
    bool open(OutputFolder& folder, const std::string& path, mode_t mode, std::string& linkInTheWay);
    int descriptor() const { return file_.descriptor(); }
    // Gives the file its path for a name and closes it, or, when that name
    // has been taken meanwhile and `replace` is false, the next numbered name.
    // `path` then holds the name used. False with errno set when it fails
    // (the file is dropped).
    bool commit(bool replace, std::string& path);
    void abandon() { file_.abandon(); }

private:
    std::string path_;
    platform::PendingFile file_;
    int folder_ = -1;  // the folder it goes into, while it is open
    bool ownsFolder_ = false;
};

// "X.txt" with the number n: "X.n.txt".
std::string numberedName(const std::string& path, int n);
