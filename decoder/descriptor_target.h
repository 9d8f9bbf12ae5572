// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Text written to a descriptor that the caller owns, from where the
// descriptor stands. The decoding writes there itself, in the buffers of
// its output file (byte_io.h); write() serves anyone else. A regular file
// can be cut back to where the text began.

#include "decoder/output_target.h"

#include <sys/types.h>

class DescriptorTarget final : public OutputTarget {
public:
    explicit DescriptorTarget(int fd) : fd_(fd) {}

    int descriptor() const { return fd_; }
    // Where the text begins in the file, once canRestart() has said yes; -1 before.
    off_t start() const { return start_; }

    bool write(const unsigned char* data, std::size_t size) override;
    // True for a regular file with a place, which is then taken as where
    // the text begins.
    bool canRestart() override;
    bool restart() override;

private:
    int fd_;
    off_t start_ = -1;  // known once canRestart() has said yes
};
