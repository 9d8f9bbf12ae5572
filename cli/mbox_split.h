#pragma once
// The messages of an mbox file, found by GMime's mbox parser: for each, the
// byte range from its first header line (after the "From " line that opens
// it) to the line that opens the next one.

#include <cstdint>
#include <functional>

// Calls `message` with the range of each message of the file open on `fd`
// (read from its start; the descriptor stays the caller's). Returns false
// when the file holds no message in mbox form at all.
bool forEachMboxMessage(int fd, const std::function<void(std::uint64_t begin, std::uint64_t end)>& message);
