// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// How long the registry store waits while another process holds its lock.
//
// Other processes hold the lock for the few milliseconds of one operation,
// and while they take turns the store's change counter (which every
// committed change advances) keeps moving. A lock behind which nothing has
// been committed for a second belongs to a process that keeps it (an open
// transaction, a program stopped in a debugger). Such a busy spell costs
// this process about a second in all: the operations that meet the held
// lock share that second, and once it is used up they give up at once,
// without waiting, until one gets through again. A spell in which no
// operation met the lock for ten seconds is over, and the next held lock
// starts a new one. However much the counter moves, no spell lasts longer
// than five seconds.
//
// So a window that reads twenty settings while the store is held appears
// after a second, and writing them back at the end of the run never hangs
// longer than that either; two programs that take turns wait for each other.
//
// One instance serves the whole process; SQLite's busy handler of every
// connection asks it.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace platform::registry_db {

class LockWait {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        Clock::duration withoutProgress;  // a spell gives up after this long without a commit
        Clock::duration longest;          // ... and after this long in any case
        Clock::duration memory;           // a spell without a met lock for this long is over
    };
    explicit LockWait(Limits limits);

    // The instance of this process: one second without progress, five in
    // all, remembered for ten.
    static LockWait& process();

    // Asked each time the lock is found held, with the store's change
    // counter as it reads now. Waits a little and returns true to try again,
    // or returns false at once to give up.
    bool waitAgain(std::uint32_t changeCounter);

    // A statement got the lock after waiting for it: the spell is over.
    void storeReached();

private:
    std::mutex mutex_;
    Limits limits_;
    std::optional<Clock::time_point> spellStart_;
    Clock::time_point lastMet_;
    Clock::time_point lastProgress_;
    std::uint32_t changeCounter_ = 0;
};

}  // namespace platform::registry_db
