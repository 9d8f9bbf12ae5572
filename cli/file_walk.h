// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Turns the FILE arguments into the list of inputs to decode, in order:
// a file or "-" stands for itself; a folder, when folders are walked, for
// the files below it whose names the mask takes, folder by folder in the
// byte order of their names. Names that begin with a dot, of files and of
// folders, are passed over unless a pattern of the mask that begins with a
// dot takes them (the temporary files of outputs being placed always are).
// Links to files are followed as far as they stay inside the folder walked;
// one that leads out of it is a failed entry in its place, so that a link
// put in a shared folder cannot make a copy of a file elsewhere. Links to
// folders are not walked (so a link that points back up never loops). A
// folder that cannot be read, and a FIFO, socket or device met in a folder
// (which might never end or never answer), are failed entries in their
// place; named as arguments, FIFOs and devices are read as streams, and
// links are followed wherever they lead. One folder may be passed over:
// -O's own folder where it lies inside a folder walked, so that a second run
// does not take the outputs of the first for inputs.

#include "cli/name_mask.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

struct WalkedInput {
    std::string path;      // what to open ("-" for standard input)
    std::string relative;  // the name below the argument, folders kept: the output's name
    int error = 0;         // nonzero: this entry failed already: an errno value, or one of the k... below
    // Found in a folder walked: the length of that folder's part at the
    // start of `path` (0 for an argument itself). Such an input is opened
    // with openInsideFolder().
    std::size_t walkedFolder = 0;
};

extern const int kNotARegularFile;
extern const int kLinkLeadsOut;

// Which folder a path is, whatever it is called.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};
// Nothing when `path` is no folder (yet).
std::optional<FolderId> folderIdOf(const std::string& path);

// Calls `input` for each input of `argument`, in order, passing over the
// folder `passOver` below it.
void walkArgument(const std::string& argument, bool recursive, const NameMask& mask,
                  const std::optional<FolderId>& passOver, const std::function<void(WalkedInput&&)>& input);

// Opens `relative` below the folder `path`, open at `folder` (open(2)'s
// `flags`), through links only as far as they stay inside the folder: a
// link that names a place inside it by a way through outside (an absolute
// path, say) is followed to that place. -1 with errno set; EXDEV for a link
// that leads out.
int openInsideFolder(int folder, const std::string& path, const std::string& relative, int flags);
