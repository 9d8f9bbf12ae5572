#pragma once
// Turns the FILE arguments into the list of inputs to decode, in order:
// a file or "-" stands for itself; a folder, when folders are walked, for
// the files below it whose names the mask takes, folder by folder in the
// byte order of their names. Links to files are followed; links to folders
// are not walked (so a link that points back up never loops). A folder that
// cannot be read, and a FIFO, socket or device met in a folder (which might
// never end or never answer), are failed entries in their place; named as
// arguments, FIFOs and devices are read as streams.

#include "cli/name_mask.h"

#include <functional>
#include <string>

struct WalkedInput {
    std::string path;      // what to open ("-" for standard input)
    std::string relative;  // the name below the argument, folders kept: the output's name
    int error = 0;         // nonzero: this entry failed already: an errno value, or kNotARegularFile
};

extern const int kNotARegularFile;

// Calls `input` for each input of `argument`, in order.
void walkArgument(const std::string& argument, bool recursive, const NameMask& mask,
                  const std::function<void(WalkedInput&&)>& input);
