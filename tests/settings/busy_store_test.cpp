// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Another program holding the settings store open in a transaction: the
// reads of a start and the writes of an exit give up after about a second in
// all, with one line on standard error, instead of waiting for each value.
// Each run happens in a child process of its own, so that its standard error
// and its once-per-process note can be looked at.

#include "settings_fixture.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

// As many values as a start of the main window reads, give or take.
const std::vector<std::string> kNames = [] {
    std::vector<std::string> names = {"Open Dir", "Code", "View", "Editor Font Size", "Editor Font Name",
                                      "ListBox Font Size", "ListBox Font Name", "Read Only"};
    for (int slot = 1; names.size() < 20; ++slot)
        names.push_back(std::to_string(slot));
    return names;
}();

struct ChildRun {
    int exitCode = -1;  // -1: killed because it took too long
    std::string errors;
    double seconds = 0;
};

// Runs `work` in a child process whose standard error is caught; a child
// that takes longer than `limit` is killed.
ChildRun runInChild(const std::function<int()>& work, std::chrono::seconds limit = std::chrono::seconds(30))
{
    int errors[2];
    if (::pipe(errors) != 0)
        return {};
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        ::_exit(work());
    }
    ::close(errors[1]);
    ChildRun run;
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + limit - Clock::now());
        pollfd ready{errors[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        const ssize_t got = ::read(errors[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.errors.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errors[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int countLines(const std::string& text, const std::string& part)
{
    int lines = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++lines;
    return lines;
}

// Another process that holds the store in an open transaction until it is
// released. (A connection of the test's own process would not do: SQLite
// keeps the locks of a process in memory, which a forked child inherits.)
class StoreHolder {
public:
    StoreHolder(const std::filesystem::path& file, const char* begin)
    {
        int toHolder[2], fromHolder[2];
        if (::pipe(toHolder) != 0 || ::pipe(fromHolder) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            const char held = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : 0;
            [[maybe_unused]] ssize_t ignored = ::write(fromHolder[1], &held, 1);
            char release = 0;
            ignored = ::read(toHolder[0], &release, 1);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(toHolder[0]);
        ::close(fromHolder[1]);
        release_ = toHolder[1];
        char held = 0;
        held_ = ::read(fromHolder[0], &held, 1) == 1 && held == 1;
        ::close(fromHolder[0]);
    }
    ~StoreHolder() { release(); }
    StoreHolder(const StoreHolder&) = delete;
    StoreHolder& operator=(const StoreHolder&) = delete;

    bool held() const { return held_; }
    void release()
    {
        if (pid_ <= 0)
            return;
        const char release = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(release_, &release, 1);
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

struct HoldCase {
    const char* name;
    const char* begin;     // how the other program holds the store
    bool readsGetThrough;  // whether a reader may still look
};

class BusyStoreTest : public SettingsTest, public ::testing::WithParamInterface<HoldCase> {
protected:
    BusyStoreTest()
    {
        for (const std::string& name : kNames)
            putValue(kOptionKey, name, textValue("stored"));
    }

    // The reads of a start: how many values came back as stored.
    int readAll()
    {
        int stored = 0;
        for (const std::string& name : kNames)
            stored += regio.ReadString(name) == "stored" ? 1 : 0;
        return stored;
    }

    // The writes of an exit.
    int writeAll()
    {
        for (const std::string& name : kNames)
            regio.WriteString(name, "written");
        return 0;
    }
};

TEST_P(BusyStoreTest, AStartReadsWhatItCanAndWaitsAboutASecondInAll)
{
    StoreHolder holder(home.storeFile(), GetParam().begin);
    ASSERT_TRUE(holder.held());

    const ChildRun run = runInChild([&] { return readAll(); });
    ASSERT_NE(run.exitCode, -1) << "the reads took longer than 30 s";
    EXPECT_LT(run.seconds, 5.0) << "every read waited on its own";
    if (GetParam().readsGetThrough) {
        EXPECT_EQ(run.exitCode, static_cast<int>(kNames.size())) << "a reader can read beside a writer";
        EXPECT_EQ(run.errors, "");
    } else {
        EXPECT_EQ(run.exitCode, 0) << "the defaults stand in for what could not be read";
        EXPECT_EQ(countLines(run.errors, "\n"), 1) << run.errors;
        EXPECT_EQ(countLines(run.errors, "is busy"), 1) << run.errors;
        EXPECT_NE(run.errors.find("the defaults are used"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(home.storeFile().string()), std::string::npos) << run.errors;
    }
}

TEST_P(BusyStoreTest, AnExitGivesUpAfterAboutASecondAndSaysSo)
{
    StoreHolder holder(home.storeFile(), GetParam().begin);
    ASSERT_TRUE(holder.held());

    const ChildRun run = runInChild([&] { return writeAll(); });
    ASSERT_NE(run.exitCode, -1) << "the writes took longer than 30 s";
    EXPECT_LT(run.seconds, 5.0) << "every write waited on its own";
    EXPECT_EQ(countLines(run.errors, "is busy"), 1) << run.errors;
    EXPECT_NE(run.errors.find("Settings were not written."), std::string::npos) << run.errors;

    holder.release();
    for (const std::string& name : kNames)
        EXPECT_EQ(storedValue(kOptionKey, name), textValue("stored")) << name << ": nothing half-written";
}

TEST_P(BusyStoreTest, OnceTheStoreIsFreeAgainEveryOperationWorksAtOnce)
{
    // The child tells when it has given up; the store is let go; the child
    // goes on.
    int gaveUp[2], letGo[2];
    ASSERT_EQ(::pipe(gaveUp), 0);
    ASSERT_EQ(::pipe(letGo), 0);
    StoreHolder holder(home.storeFile(), GetParam().begin);
    ASSERT_TRUE(holder.held());
    const auto signal = [](int fd) {
        const char byte = 1;
        return ::write(fd, &byte, 1) == 1;
    };
    const auto await = [](int fd) {
        char byte = 0;
        return ::read(fd, &byte, 1) == 1;
    };

    std::thread releaser([&] {
        if (await(gaveUp[0]))
            holder.release();
        signal(letGo[1]);
    });
    const ChildRun run = runInChild([&] {
        readAll();
        writeAll();
        signal(gaveUp[1]);
        await(letGo[0]);
        const int stored = readAll();
        writeAll();
        return regio.ReadString(kNames.front()) == "written" ? stored : 100;
    });
    releaser.join();
    for (const int fd : {gaveUp[0], gaveUp[1], letGo[0], letGo[1]})
        ::close(fd);
    EXPECT_EQ(run.exitCode, static_cast<int>(kNames.size())) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Holders, BusyStoreTest,
                         ::testing::Values(HoldCase{"ExclusiveTransaction", "BEGIN EXCLUSIVE", false},
                                           HoldCase{"ImmediateTransaction", "BEGIN IMMEDIATE", true}),
                         [](const auto& generated) { return std::string(generated.param.name); });

}  // namespace
