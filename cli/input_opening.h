// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Opens one input of a run as its kind asks: an argument by its name (a
// link followed wherever it leads, a stream read once), a file found in a
// folder walked only through links that stay inside that folder and only
// when it is a regular file. Says too how readable a copy of it may be: a
// copy of a file gets no read or write permission that the file lacks; one
// of standard input is made as any new file.

#include "cli/input_source.h"

#include <cstddef>
#include <string>

#include <sys/types.h>

// Opens `path` (the walked folder's part being its first `walkedFolder`
// bytes, 0 for an argument) into `input`; a stream is read once where
// `readOnceWhen` says so of its first bytes. `permitted` is set to the
// permission bits a copy may have (within 0666). False with a message line
// appended to `messages` when it cannot be opened.
bool openInput(const std::string& path, std::size_t walkedFolder, const InputSource::PrefixTest& readOnceWhen,
               InputSource& input, mode_t& permitted, std::string& messages);
