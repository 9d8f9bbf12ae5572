// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_lock_wait.h"

#include <algorithm>
#include <thread>

namespace platform::registry_db {
namespace {

// Short naps, so that a lock released by a quick operation of another
// process is taken soon after.
constexpr auto kNap = std::chrono::milliseconds(5);

}  // namespace

LockWait::LockWait(Limits limits) : limits_(limits) {}

LockWait& LockWait::process()
{
    using std::chrono::seconds;
    static LockWait instance({seconds(1), seconds(5), seconds(10)});
    return instance;
}

bool LockWait::waitAgain(std::uint32_t changeCounter)
{
    const Clock::time_point now = Clock::now();
    Clock::duration nap{};
    {
        const std::lock_guard lock(mutex_);
        // The gap is measured from the previous meeting, so this test must come before lastMet_ is
        // updated. Refused calls update it too.
        if (spellStart_ && now - lastMet_ > limits_.memory)
            spellStart_.reset();
        lastMet_ = now;
        if (!spellStart_) {
            spellStart_ = now;
            lastProgress_ = now;
            changeCounter_ = changeCounter;
        } else if (changeCounter != changeCounter_) {
            lastProgress_ = now;
            changeCounter_ = changeCounter;
        }
        // The nearer of the two deadlines counts: with limits of 1 s and 5 s, a spell begun at 0
        // whose counter last moved at 4.5 s ends at 5 s, not at 5.5 s.
        const Clock::duration left =
            std::min(lastProgress_ + limits_.withoutProgress, *spellStart_ + limits_.longest) - now;
        if (left <= Clock::duration::zero())
            return false;
        nap = std::min<Clock::duration>(kNap, left);
    }
    // Sleeps after mutex_ is released, so that other threads can ask, or report the store reached,
    // during the nap.
    std::this_thread::sleep_for(nap);
    return true;
}

void LockWait::storeReached()
{
    const std::lock_guard lock(mutex_);
    spellStart_.reset();
}

}  // namespace platform::registry_db
