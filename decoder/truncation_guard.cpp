/*
 * Answers SIGBUS from a per-thread list of windows. enter() links a window at the head and leave()
 * unlinks it, so the handler walks the faulting thread's own list without a lock. A fault outside
 * those windows, or one whose replacement mapping fails, goes to the previous handler.
 */
#include "decoder/truncation_guard.h"

#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

thread_local GuardedWindow* tWindows = nullptr;
struct sigaction gPrevious {};
std::uintptr_t gPageMask = 0;

void handOn(int signal, siginfo_t* info, void* context)
{
    if (gPrevious.sa_flags & SA_SIGINFO) {
        if (gPrevious.sa_sigaction)
            gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    if (gPrevious.sa_handler == SIG_DFL || gPrevious.sa_handler == SIG_IGN) {
        // The faulting access runs again on return and now meets the
        // default action; a fault cannot be ignored.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        ::sigaction(SIGBUS, &fallback, nullptr);
        return;
    }
    gPrevious.sa_handler(signal);
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedWindow* w = tWindows; w; w = w->next) {
        const auto begin = reinterpret_cast<std::uintptr_t>(w->begin);
        // The first test keeps the subtraction from wrapping for addresses below the window.
        if (address < begin || address - begin >= w->length)
            continue;
        const std::uintptr_t page = address & gPageMask;
        // MAP_FIXED replaces the file's pages in place, so the access succeeds when it runs again.
        // With 4096-byte pages, a fault at offset 5000 of a three-page window keeps the first page
        // and zeroes 8192 bytes from offset 4096.
        void* zeros = ::mmap(reinterpret_cast<void*>(page), begin + w->length - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED)
            break;
        w->truncated = 1;
        return;
    }
    handOn(signal, info, context);
}

void install()
{
    gPageMask = ~(static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)) - 1);
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
}

}  // namespace

namespace truncation_guard {

void enter(GuardedWindow& window)
{
    static std::once_flag installed;
    std::call_once(installed, install);
    window.truncated = 0;
    window.next = tWindows;
    tWindows = &window;
}

void leave(GuardedWindow& window)
{
    // Walking the links themselves lets windows leave in any order, the head included.
    for (GuardedWindow** link = &tWindows; *link; link = &(*link)->next) {
        if (*link == &window) {
            *link = window.next;
            break;
        }
    }
    window.next = nullptr;
}

}  // namespace truncation_guard
