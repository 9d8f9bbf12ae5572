#pragma once
// A file mapped into memory raises SIGBUS where a page of the mapping lies
// past the end of the file, which happens when the file is truncated while
// it is mapped. A window of a mapped file registered here is guarded: such a
// fault in it puts zero-filled memory in place of the rest of the window,
// marks the window truncated and lets the reader go on, so that the reader
// sees the mark and fails in the ordinary way. Faults anywhere else go to
// the handler that was installed before (by default the process ends, as
// it would have without the guard).
//
// Registration is per thread: a fault is answered on the thread that
// touched the memory, which is the thread that reads the window.

#include <csignal>
#include <cstddef>

struct GuardedWindow {
    const unsigned char* begin = nullptr;
    std::size_t length = 0;  // of the mapping, whole pages
    volatile std::sig_atomic_t truncated = 0;
    GuardedWindow* next = nullptr;
};

namespace truncation_guard {

// Guards `window` (its begin and length set) until leave(); installs the
// signal handler on first use.
void enter(GuardedWindow& window);
void leave(GuardedWindow& window);

}  // namespace truncation_guard
