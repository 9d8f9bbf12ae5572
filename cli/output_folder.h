#pragma once
// The files of -O: DIR/NAME.txt for each input, NAME being the input's name
// below its argument with the folders kept. No file is replaced unless
// `force`: a name that exists, or that an earlier input of the same run has
// taken, becomes NAME.1.txt, NAME.2.txt, ... Each file is written without
// a name beside its final one (PendingFile) and put in place only when it
// is complete, so a failure or an interrupt never leaves half a file.

#include "platform/pending_file.h"

#include <mutex>
#include <set>
#include <string>

class OutputFolder {
public:
    OutputFolder(std::string folder, bool force);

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

private:
    std::string folder_;
    bool force_;
    bool fresh_;  // the folder did not exist when the run began
    std::set<std::string> planned_;
};

// One file of the output folder, named only once it is complete.
class FolderFile {
public:
    FolderFile() = default;
    FolderFile(const FolderFile&) = delete;
    FolderFile& operator=(const FolderFile&) = delete;

    // Makes the missing folders of `path` and a file without a name beside it.
    // False with errno set when it cannot.
    bool open(const std::string& path);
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
};

// "X.txt" with the number n: "X.n.txt".
std::string numberedName(const std::string& path, int n);
