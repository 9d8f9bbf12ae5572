// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A GMime stream over a file that reads with pread() through one large
// buffer. GMime's parser reads a few KiB at a time and its own file
// streams seek before every read, which for a big message means tens of
// thousands of system calls; here small reads come from the buffer, large
// ones (a part's content read a block at a time) go straight to the file,
// and substreams (the parts, kept by offset) share the file and take a
// buffer only when they are read in small pieces.

typedef struct _GMimeStream GMimeStream;

namespace mime {

// Takes over `fd`, a regular file open for reading; it is closed with the
// last stream that uses it.
GMimeStream* newFileStream(int fd);

}  // namespace mime
