#pragma once
// Turns the FILE arguments into the list of inputs to decode, in order:
// a file or "-" stands for itself; a folder, when folders are walked, for
// the files below it whose names the mask takes, folder by folder in the
// byte order of their names. Links to files are followed; links to folders
// are not walked (so a link that points back up never loops). A folder that
// cannot be read, and a FIFO, socket or device met in a folder (which might
// never end or never answer), are failed entries in their place; named as
// arguments, FIFOs and devices are read as streams. One folder may be
// passed over: -O's own folder where it lies inside a folder walked, so
// that a second run does not take the outputs of the first for inputs.

#include "cli/name_mask.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

struct WalkedInput {
    std::string path;      // what to open ("-" for standard input)
    std::string relative;  // the name below the argument, folders kept: the output's name
    int error = 0;         // nonzero: this entry failed already: an errno value, or kNotARegularFile
};

extern const int kNotARegularFile;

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
