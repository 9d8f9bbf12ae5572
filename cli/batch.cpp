// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/batch.h"

#include "cli/broken_pipe.h"
#include "cli/decode_input.h"
#include "cli/destination.h"
#include "cli/fd_writer.h"
#include "cli/file_walk.h"
#include "cli/input_opening.h"
#include "cli/input_source.h"
#include "cli/mbox_split.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output_folder.h"
#include "cli/progress_line.h"
#include "cli/text_spool.h"
#include "decoder/decoder_messages.h"
#include "decoder/tdecoder.h"
#include "platform/text/write_all.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/sendfile.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// One input. A million of them may wait in the list, so it holds no more
// than it needs.
struct Task {
    std::string path;      // what to open, and how messages name it: the path as given or found
    std::string relative;  // --mbox with -O: the output's name below the folder
    std::string planned;   // -O: the output path planned for it
    int error = 0;         // the walk found this entry bad already
    std::uint32_t walkedFolder = 0;  // found in a folder walked: that folder's part of `path`
};

struct Result {
    bool ok = true;
    std::string messages;
    std::string text;         // --detect's line
    TextSpools::Spool spool;  // the decoded text, waiting for its turn
    std::uint64_t bytes = 0;
    int outputError = 0;  // the text could not be written to the run's output
};

std::vector<Task> planTasks(const CliOptions& options, std::optional<OutputFolder>& folder)
{
    const NameMask mask(options.include);
    const std::optional<FolderId> outputFolder = folder ? folderIdOf(folder->path()) : std::nullopt;
    std::vector<Task> tasks;
    for (const std::string& argument : options.files) {
        walkArgument(argument, options.recursive, mask, outputFolder, [&](WalkedInput&& input) {
            Task task{std::move(input.path), {}, {}, input.error, static_cast<std::uint32_t>(input.walkedFolder)};
            if (folder && options.mbox)
                task.relative = std::move(input.relative);
            else if (folder && task.error == 0)
                task.planned = folder->plan(input.relative, options.files.size() > 1);
            tasks.push_back(std::move(task));
        });
    }
    return tasks;
}

std::string messageNumber(unsigned n)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06u", n);
    return digits;
}

// Copies the whole of `from` (from its start) to `to`.
bool copyWhole(int from, int to)
{
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::sendfile(to, from, &offset, 1 << 30);
        if (n > 0)
            continue;
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        break;  // a destination that sendfile cannot write: plain reads and writes
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        if (!platform::writeAll(to, buffer, static_cast<std::size_t>(n)))
            return false;
        offset += n;
    }
}

class Batch {
public:
    explicit Batch(const CliOptions& options) : options_(options)
    {
        if (!options.outputFolder.empty())
            folder_.emplace(options.outputFolder, options.force);
    }

    int run();

private:
    bool runTask(const Task& task, TDecoder& decoder, int out, Result& result);
    // Opens the task's input; `permitted` gets the permission bits its copy may have.
    bool openTask(const Task& task, TDecoder& decoder, InputSource& input, mode_t& permitted, Result& result);
    bool decodeTask(const Task& task, TDecoder& decoder, const InputSource& input, mode_t permitted, int out,
                    Result& result);
    // runTask at -j > 1 for a text that goes to the one output: into a
    // spool, or where none takes it, at its turn (`waitForTurn`) into `out`.
    void runSpooled(const Task& task, TDecoder& decoder, int out, Result& result,
                    const std::function<void()>& waitForTurn);
    bool decodeIntoFile(TDecoder& decoder, const InputSource& input, const std::string& name, const std::string& path,
                        mode_t permitted, Result& result);
    bool decodeMbox(TDecoder& decoder, const InputSource& input, const Task& task, mode_t permitted, int out,
                    Result& result);
    void runInOrder(int out);
    void runInParallel(int out, unsigned threads);
    // Writes out what an input left (its text, its messages) and counts it.
    void finish(Result& result, int out);
    bool streamsText() const { return options_.action == CliOptions::Action::Decode && !folder_; }

    // Where a failure to write `out` is kept for the run to name its output:
    // `out` is the run's output itself rather than a spool file or a file
    // under -O.
    int* outputErrorOf(int out, Result& result) const { return out == out_ ? &result.outputError : nullptr; }

    const CliOptions& options_;
    std::optional<OutputFolder> folder_;
    const Destination* destination_ = nullptr;  // -o OUT, or standard output
    std::atomic<mode_t> permitted_{0666};       // the permissions that every input of -o OUT allows
    std::vector<Task> tasks_;
    std::optional<ProgressLine> progress_;
    TextSpools spools_;
    std::size_t done_ = 0;
    std::uint64_t bytes_ = 0;
    bool failed_ = false;
    int out_ = -1;  // the run's output: standard output or -o OUT
    std::atomic<int> outError_{0};  // the run's output failed: nothing more is decoded
};

bool Batch::runTask(const Task& task, TDecoder& decoder, int out, Result& result)
{
    InputSource input;
    mode_t permitted = 0;
    return openTask(task, decoder, input, permitted, result) &&
           decodeTask(task, decoder, input, permitted, out, result);
}

bool Batch::openTask(const Task& task, TDecoder& decoder, InputSource& input, mode_t& permitted, Result& result)
{
    if (task.error == kNotARegularFile || task.error == kLinkLeadsOut) {
        const char* reason = task.error == kLinkLeadsOut ? cli_messages::kLinkLeadsOut : cli_messages::kNotARegularFile;
        result.messages += cli_messages::line(decoder_messages::missingFile(task.path), reason);
        return false;
    }
    if (task.error != 0) {
        result.messages += cli_messages::missingFile(task.path, task.error);
        return false;
    }
    if (!openInput(task.path, task.walkedFolder, readOnceTest(decoder, options_), input, permitted, result.messages))
        return false;
    if (destination_->isReplacedFile(input.descriptor())) {
        result.messages += cli_messages::systemError(task.path, cli_messages::kSameAsOutput + options_.output);
        return false;
    }
    permitted_ &= permitted;
    result.bytes = input.size();
    return true;
}

bool Batch::decodeTask(const Task& task, TDecoder& decoder, const InputSource& input, mode_t permitted, int out,
                       Result& result)
{
    if (options_.action == CliOptions::Action::Detect)
        return detectInput(decoder, input, task.path, result.text, result.messages);
    if (options_.mbox)
        return decodeMbox(decoder, input, task, permitted, out, result);
    if (folder_)
        return decodeIntoFile(decoder, input, task.path, task.planned, permitted, result);
    return decodeInput(decoder, input, task.path, options_, out, result.messages, outputErrorOf(out, result));
}

// The text goes into the private folder's spool, or into one in memory
// where the folder cannot take it; an input whose text could be written
// into neither is decoded again, at its turn, straight into the output, so
// that it comes out as with one job. A failure that comes from the input
// (it changed while it was read) stands at once. A stream read once cannot
// be decoded again: it waits for its turn before it is decoded.
void Batch::runSpooled(const Task& task, TDecoder& decoder, int out, Result& result,
                       const std::function<void()>& waitForTurn)
{
    InputSource input;
    mode_t permitted = 0;
    if (!openTask(task, decoder, input, permitted, result)) {
        result.ok = false;
        return;
    }
    bool folderFailed = false;
    if (!input.readsOnce()) {
        const std::uint64_t bound = TextSpools::textBound(input.size(), options_.toUtf8);
        for (const bool inFolder : {true, false}) {
            TextSpools::Spool spool = inFolder ? spools_.inFolder() : spools_.inMemory(bound);
            if (spool.fd < 0)
                continue;
            Result attempt;
            attempt.bytes = result.bytes;
            attempt.ok = decodeTask(task, decoder, input, permitted, spool.fd, attempt);
            if (attempt.ok || !input.unchanged()) {
                if (attempt.ok && folderFailed)
                    spools_.folderFailed();
                spools_.settle(spool);
                attempt.spool = spool;
                result = std::move(attempt);
                return;
            }
            spools_.release(spool);
            folderFailed = folderFailed || inFolder;
        }
    }
    waitForTurn();
    result.ok = decodeTask(task, decoder, input, permitted, out, result);
    if (result.ok && folderFailed)
        spools_.folderFailed();
}

bool Batch::decodeIntoFile(TDecoder& decoder, const InputSource& input, const std::string& name,
                           const std::string& path, mode_t permitted, Result& result)
{
    FolderFile file;
    std::string link;
    if (!file.open(*folder_, path, permitted, link)) {
        result.messages += cli_messages::systemError(
            path, link.empty() ? cli_messages::reasonOf(errno) : link + cli_messages::kLinkInOutputFolder);
        return false;
    }
    if (!decodeInput(decoder, input, name, options_, file.descriptor(), result.messages))
        return false;  // the file goes with `file`
    std::string used = path;
    if (!file.commit(folder_->force(), used)) {
        result.messages += cli_messages::systemError(path, cli_messages::reasonOf(errno));
        return false;
    }
    return true;
}

bool Batch::decodeMbox(TDecoder& decoder, const InputSource& input, const Task& task, mode_t permitted, int out,
                       Result& result)
{
    bool ok = true;
    unsigned number = 0;
    std::string error;
    const auto nameOf = [&](unsigned n) { return task.path + ", message " + std::to_string(n); };
    const auto unparsed = [&](std::uint64_t line) {
        result.messages += cli_messages::unparsedMessage(nameOf(++number), line);
        ok = false;
    };
    const bool any = forEachMboxMessage(input.descriptor(), [&](std::uint64_t begin, std::uint64_t end) {
        if (result.outputError != 0)
            return;  // the output failed: the messages after it are not decoded
        const std::string numbered = messageNumber(++number);
        const std::string name = nameOf(number);
        InputSource message;
        MboxMessageReader reader(input.descriptor(), begin, end);
        if (!message.openReader([&](char* buffer, std::size_t size) { return reader.read(buffer, size); })) {
            result.messages += cli_messages::systemError(name, cli_messages::reasonOf(message.error()));
            ok = false;
            return;
        }
        if (folder_) {
            const std::string path = folder_->pathOf(task.relative + "-" + numbered);
            ok = decodeIntoFile(decoder, message, name, path, permitted, result) && ok;
        } else {
            ok = decodeInput(decoder, message, name, options_, out, result.messages, outputErrorOf(out, result)) && ok;
        }
    }, unparsed, error);
    if (!any) {
        result.messages += cli_messages::systemError(task.path, error);
        return false;
    }
    if (!input.unchanged()) {
        result.messages += cli_messages::systemError(task.path, cli_messages::kChangedWhileRead);
        return false;
    }
    return ok;
}

void Batch::finish(Result& result, int out)
{
    const bool ended = outError_ != 0;  // the inputs decoded since are neither written nor named
    if (result.outputError != 0 && outError_ == 0)
        outError_ = result.outputError;
    if (result.spool.fd >= 0) {
        if (outError_ == 0 && !copyWhole(result.spool.fd, out))
            outError_ = errno;
        spools_.release(result.spool);
    }
    if (!result.text.empty() && outError_ == 0 && !platform::writeAll(out, result.text.data(), result.text.size()))
        outError_ = errno;
    if (outError_ == EPIPE)
        endByBrokenPipe();
    if (!result.messages.empty() && !ended) {
        if (progress_)
            progress_->clear();
        std::fwrite(result.messages.data(), 1, result.messages.size(), stderr);
        std::fflush(stderr);
    }
    failed_ = failed_ || !result.ok;
    ++done_;
    bytes_ += result.bytes;
    if (progress_)
        progress_->update(done_, bytes_);
}

void Batch::runInOrder(int out)
{
    TDecoder decoder;
    for (std::size_t i = 0; i < tasks_.size() && outError_ == 0; ++i) {
        Result result;
        result.ok = runTask(tasks_[i], decoder, out, result);
        finish(result, out);
    }
}

// Jobs take the inputs in order; the texts of those that end early wait in
// spools (TextSpools) until every text before them has been written. The
// job that finishes the oldest input still unwritten writes it out, and
// every finished one after it, so no thread waits for results and none is
// woken for each input. No job runs further ahead of the writing than a few
// inputs per thread, which bounds the spools and the results kept. An input
// whose text no spool takes is decoded by its job once every text before it
// is written, straight into the output, while no other job writes there.
void Batch::runInParallel(int out, unsigned threads)
{
    const std::size_t ahead = std::size_t{4} * threads + 4;
    std::vector<Result> results(ahead);  // input i in slot i % ahead
    std::vector<char> ready(ahead, 0);
    std::mutex mutex;                    // guards ready, written and writing
    std::condition_variable moved;       // written went on: for jobs too far ahead
    std::condition_variable allWritten;  // for this thread
    std::size_t written = 0;
    bool writing = false;                // a job is writing results out
    std::atomic<std::size_t> next{0};

    // Called with the lock held, by the job that has just finished an input.
    const auto writeOut = [&](std::unique_lock<std::mutex>& lock) {
        if (writing)
            return;  // the job writing now will come to it
        writing = true;
        while (written < tasks_.size() && ready[written % ahead]) {
            const std::size_t slot = written % ahead;
            lock.unlock();
            finish(results[slot], out);
            results[slot] = Result();
            lock.lock();
            ready[slot] = 0;
            ++written;
            moved.notify_all();  // no system call while no job waits
        }
        writing = false;
        if (written == tasks_.size())
            allWritten.notify_one();
    };

    auto job = [&] {
        TDecoder decoder;
        for (;;) {
            const std::size_t i = next++;
            if (i >= tasks_.size())
                return;
            {
                std::unique_lock lock(mutex);
                moved.wait(lock, [&] { return i < written + ahead; });
            }
            Result& result = results[i % ahead];
            if (outError_ != 0) {
                // the run's output failed: nothing more is decoded
            } else if (streamsText()) {
                runSpooled(tasks_[i], decoder, out, result, [&] {
                    std::unique_lock lock(mutex);
                    moved.wait(lock, [&] { return written == i; });
                });
            } else {
                result.ok = runTask(tasks_[i], decoder, -1, result);
            }
            std::unique_lock lock(mutex);
            ready[i % ahead] = 1;
            writeOut(lock);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(job);
    {
        // This thread only keeps the progress line moving while one input takes long.
        std::unique_lock lock(mutex);
        while (written < tasks_.size()) {
            allWritten.wait_for(lock, std::chrono::milliseconds(200));
            if (progress_ && written < tasks_.size() && !writing)
                progress_->update(done_, bytes_);
        }
    }
    for (std::thread& worker : workers)
        worker.join();
}

int Batch::run()
{
    tasks_ = planTasks(options_, folder_);
    // The text itself on the same terminal would run into the line.
    const bool textOnTerminal = streamsText() && options_.output.empty() && ::isatty(STDOUT_FILENO);
    progress_.emplace(!options_.quiet && !textOnTerminal, tasks_.size());

    Destination destination;  // -o OUT, or standard output
    if (!destination.open(options_.output)) {
        std::fputs(cli_messages::line("[" + options_.output + "]\r\nシステムエラーです。", destination.reason()).c_str(),
                   stderr);
        return kFailed;
    }
    const int out = destination.descriptor();
    destination_ = &destination;
    out_ = out;
    unsigned threads = options_.jobs ? options_.jobs : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, tasks_.size()));
    if (threads <= 1)
        runInOrder(out);
    else
        runInParallel(out, threads);
    progress_->clear();

    if (outError_ != 0) {
        const std::string where = options_.output.empty() ? cli_messages::kStandardOutput : options_.output;
        std::fputs(cli_messages::systemError(where, cli_messages::reasonOf(outError_)).c_str(), stderr);
        failed_ = true;
    }
    if (!options_.output.empty()) {
        if (failed_) {
            destination.abandon();  // the old file, if any, stays as it was
        } else if (!destination.commit(permitted_)) {
            std::fputs(cli_messages::line("[" + options_.output + "]\r\nシステムエラーです。", destination.reason()).c_str(),
                       stderr);
            failed_ = true;
        }
    }
    return failed_ ? kFailed : kOk;
}

}  // namespace

int runBatch(const CliOptions& options)
{
    Batch batch(options);
    return batch.run();
}
