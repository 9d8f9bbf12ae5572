// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/memory_target.h"

// Grows the caller's string buffer by buffer; both calls return true because a failed allocation
// throws.
bool MemoryTarget::write(const unsigned char* data, std::size_t size)
{
    text_.append(reinterpret_cast<const char*>(data), size);
    return true;
}

bool MemoryTarget::restart()
{
    text_.resize(start_);
    return true;
}
