// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A reader that stops early (head, less quit) ends sorafumi-decode as it
// ends cat: by SIGPIPE, without a word on standard error, on every path,
// also when the program was started with SIGPIPE ignored.

#include "child_process.h"
#include "cli_fixture.h"

#include <csignal>

namespace {

using namespace cli_test;

class ClosedPipe : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        // Each far longer than a pipe holds, so the writing goes on after
        // the reader has gone.
        std::string mail = "Subject: long\r\n\r\n";
        while (mail.size() < 2 * 1024 * 1024)
            mail += "\x1B$B$3$s$K$A$O\x1B(B and a line of plain text\r\n";
        write("long.eml", mail);
        std::string mbox;
        for (int i = 0; i < 3000; ++i)
            mbox += "From a@example.jp Mon Apr  1 10:00:00 2024\nSubject: m\n\n\x1B$B$3$s$K$A$O\x1B(B\n\n";
        write("inbox.mbox", mbox);
        for (int i = 0; i < 24; ++i)
            write("f" + std::to_string(i) + ".eml", mail.substr(0, 200000));
    }

    // The raw status of a run whose standard output is a pipe that is read
    // for a few bytes and closed; its standard error goes to `err`.
    int runIntoClosedPipe(const std::vector<std::string>& args, bool sigpipeIgnored)
    {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);  // the child keeps only its standard output
        const int err = ::open(file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ChildSetup setup;
        setup.sigpipeIgnored = sigpipeIgnored;
        const pid_t pid = startChild(decoderPath(), args, folder_.string(), ends[1], err, setup);
        ::close(ends[1]);
        ::close(err);
        char some[16];
        EXPECT_GT(::read(ends[0], some, sizeof some), 0);
        ::close(ends[0]);
        return waitForChild(pid);
    }
};

TEST_F(ClosedPipe, EndsTheRunBySigpipeWithoutAMessage)
{
    std::vector<std::string> manyFiles{"-j", "4"};
    for (int i = 0; i < 24; ++i)
        manyFiles.push_back("f" + std::to_string(i) + ".eml");
    const struct {
        const char* name;
        std::vector<std::string> args;
    } paths[] = {
        {"a mail", {"long.eml"}},
        {"a mail into UTF-8", {"--to", "utf-8", "long.eml"}},
        {"a mail with LF", {"--eol", "lf", "long.eml"}},
        {"--mime", {"--mime", "long.eml"}},
        {"--mbox", {"--mbox", "inbox.mbox"}},
        {"--mbox --mime", {"--mbox", "--mime", "--to", "utf-8", "inbox.mbox"}},
        {"-j 4", manyFiles},
        {"one job after another", {"-j", "1", "f0.eml", "f1.eml", "f2.eml", "f3.eml", "f4.eml"}},
    };
    for (const auto& path : paths) {
        for (const bool ignored : {false, true}) {
            const int status = runIntoClosedPipe(path.args, ignored);
            const std::string how = std::string(path.name) + (ignored ? ", started with SIGPIPE ignored" : "");
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
                << how << ": " << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "signal");
            EXPECT_EQ(slurp(file("err")), "") << how;
        }
    }
}

}  // namespace
