#include "decoder/parallel_stretches.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::atomic<std::size_t> gStretchBytes{StretchSizes{}.stretch};
std::atomic<std::size_t> gLeastInput{StretchSizes{}.leastInput};

// A stretch with its input and its output.
struct Stretch {
    std::int64_t index = -1;
    bool usable = false;               // read whole and accepted by the pass
    std::uint64_t readFrom = 0;        // the input offset of input[0]
    std::uint64_t begin = 0, end = 0;  // the stretch's input offsets
    std::unique_ptr<byte[]> input;
    std::size_t inputCapacity = 0;
    std::unique_ptr<byte[]> output;
    std::size_t outputCapacity = 0;
    std::size_t outputSize = 0;
    StretchPass::State startState = 0;
    StretchPass::State endState = 0;
    std::uint64_t stoppedAt = 0;  // where its last step ended
};

class Stretches {
public:
    Stretches(ByteSource& in, ByteSink& out, const StretchPass& pass, std::int64_t count, StretchPass::State state)
        : in_(in), out_(out), pass_(pass), count_(count), stretch_(gStretchBytes.load()),
          window_(std::min<std::size_t>(4096, stretch_ / 2)), initialState_(state), state_(state)
    {
    }

    // Decodes and writes the stretches; returns where the written ones end.
    std::uint64_t run(StretchPass::State& state)
    {
        std::thread helper;
        if (std::thread::hardware_concurrency() > 1) {
            try {
                helper = std::thread([this] { work(1, 2); });
            } catch (const std::system_error&) {  // no thread to be had: all of it here
            }
        }
        work(0, helper.joinable() ? 2 : 1);
        if (helper.joinable())
            helper.join();
        state = state_;
        return written_;
    }

    bool failed() const { return failed_; }

private:
    // Thread `id` of `threads` decodes every stretch that falls to it in
    // turn, and writes it when those before it are written: the output is
    // written by the processor that has it in its cache.
    void work(int id, int threads)
    {
        Stretch& stretch = slots_[id];
        for (std::int64_t index = id; index < count_; index += threads) {
            stretch.index = index;
            prepare(stretch);
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stop_ || committed_ == index; });
            if (stop_)
                return;
            lock.unlock();
            const bool goOn = commit(stretch);
            lock.lock();
            committed_ = index + 1;
            stop_ = !goOn;
            changed_.notify_all();
            if (stop_)
                return;
        }
    }

    // Reads the stretch with what it needs around it, and decodes it from
    // the guessed state.
    void prepare(Stretch& s)
    {
        const auto nominal = static_cast<std::uint64_t>(s.index) * stretch_;
        const std::uint64_t back = s.index == 0 ? 0 : StretchPass::kLookBack + 1;
        s.readFrom = nominal > back ? nominal - back : 0;
        const std::uint64_t readTo = nominal + stretch_ + window_ + StretchPass::kLookPast;
        const auto size = static_cast<std::size_t>(readTo - s.readFrom);
        if (s.inputCapacity < size) {
            s.input = std::make_unique_for_overwrite<byte[]>(size);
            s.inputCapacity = size;
        }
        const byte* bytes = s.input.get();
        s.usable = in_.readAhead(s.readFrom, s.input.get(), size) == static_cast<std::ptrdiff_t>(size);
        if (!s.usable)
            return;
        s.begin = s.index == 0 ? 0 : startNear(bytes, s.readFrom, nominal);
        s.end = startNear(bytes, s.readFrom, nominal + stretch_);
        s.usable = pass_.accepts(bytes + (s.begin - s.readFrom),
                                 static_cast<std::size_t>(s.end - s.begin) + StretchPass::kLookPast);
        if (!s.usable)
            return;
        s.startState = s.index == 0 ? initialState_ : pass_.guessState(bytes, static_cast<std::size_t>(s.begin - s.readFrom));
        decodeFrom(s, s.begin, s.startState);
    }

    std::uint64_t startNear(const byte* bytes, std::uint64_t readFrom, std::uint64_t nominal) const
    {
        const auto from = static_cast<std::size_t>(nominal - readFrom);
        return readFrom + pass_.stretchStart(bytes, from, from + window_);
    }

    void decodeFrom(Stretch& s, std::uint64_t at, StretchPass::State state)
    {
        const std::size_t room = pass_.roomFor(static_cast<std::size_t>(s.end - at));
        if (s.outputCapacity < room) {
            s.output = std::make_unique_for_overwrite<byte[]>(room);
            s.outputCapacity = room;
        }
        const byte* bytes = s.input.get();
        byte* o = s.output.get();
        const byte* stopped = pass_.decode(bytes + (at - s.readFrom), bytes + (s.end - s.readFrom), state, o);
        s.outputSize = static_cast<std::size_t>(o - s.output.get());
        s.stoppedAt = s.readFrom + static_cast<std::uint64_t>(stopped - bytes);
        s.endState = state;
    }

    // Writes the stretch after those written; false when the stretches
    // end here (this one not written).
    bool commit(Stretch& s)
    {
        if (!s.usable)
            return false;
        if (s.begin != written_ || s.startState != state_) {
            if (written_ < s.begin || written_ >= s.end)
                return false;
            decodeFrom(s, written_, state_);  // the guess was wrong
        }
        out_.write(s.output.get(), s.outputSize);
        if (out_.failed()) {
            failed_ = true;
            return false;
        }
        written_ = s.stoppedAt;
        state_ = s.endState;
        return true;
    }

    ByteSource& in_;
    ByteSink& out_;
    const StretchPass& pass_;
    const std::int64_t count_;
    const std::size_t stretch_;
    const std::size_t window_;
    const StretchPass::State initialState_;

    std::mutex mutex_;
    std::condition_variable changed_;
    Stretch slots_[2];            // one for each thread
    std::int64_t committed_ = 0;  // the next stretch to be written
    bool stop_ = false;
    // Used by the thread whose turn it is to write only.
    std::uint64_t written_ = 0;
    StretchPass::State state_;
    bool failed_ = false;
};

}  // namespace

StretchSizes stretchSizes() { return {gStretchBytes.load(), gLeastInput.load()}; }

void setStretchSizes(StretchSizes sizes)
{
    gStretchBytes = std::max<std::size_t>(sizes.stretch, 64);
    gLeastInput = sizes.leastInput;
}

bool decodeInStretches(ByteSource& in, ByteSink& out, const StretchPass& pass, StretchPass::State& state)
{
    const StretchSizes sizes = stretchSizes();
    const std::uint64_t ahead = in.bytesAhead();
    // The last stretch is read up to a window and kLookPast past its
    // nominal end, and a stretch's length at least is left to the pass.
    const std::uint64_t reach = 2 * sizes.stretch + std::min<std::size_t>(4096, sizes.stretch / 2) + StretchPass::kLookPast;
    if (ahead < sizes.leastInput || ahead < reach)
        return true;
    const auto count = static_cast<std::int64_t>((ahead - reach) / sizes.stretch) + 1;
    if (count < 2)
        return true;
    Stretches stretches(in, out, pass, count, state);
    const std::uint64_t written = stretches.run(state);
    if (stretches.failed())
        return false;
    return written == 0 || in.skipAhead(written);
}
