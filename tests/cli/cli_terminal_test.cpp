// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The output code follows the terminal: UTF-8 with LF line ends where
// standard output is a terminal of a UTF-8 locale and no --to is given,
// Shift JIS as always for other terminals, files and pipes.

#include "child_process.h"
#include "cli_fixture.h"

#include <pty.h>
#include <termios.h>

namespace {

using namespace cli_test;

class Terminal : public CliFixture {
protected:
    // What the decoder wrote to a terminal (raw, so that the bytes come
    // through as written), run with `locale` as LANG.
    std::string onTerminal(const std::vector<std::string>& args, const std::string& locale)
    {
        int leader = -1, terminal = -1;
        EXPECT_EQ(::openpty(&leader, &terminal, nullptr, nullptr, nullptr), 0);
        for (int fd : {leader, terminal})
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // the child keeps only its standard output
        termios raw {};
        ::tcgetattr(terminal, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(terminal, TCSANOW, &raw);
        const int err = ::open(file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ChildSetup setup;
        setup.environment = {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", locale}};
        const pid_t pid = startChild(decoderPath(), args, folder_.string(), terminal, err, setup);
        ::close(terminal);
        ::close(err);
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::read(leader, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));  // ends with EIO once the child has closed it
        ::close(leader);
        const int status = waitForChild(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(file("err"));
        return out;
    }
};

TEST_F(Terminal, GetsUtf8WhereItsLocaleIsUtf8)
{
    const std::string form = data("form-euc.txt");
    const std::string mime = std::string(TEST_DATA) + "/mime/qp-jis.eml";
    const std::string sjis = "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* locale;
        std::string expected;
    } cases[] = {
        {"a UTF-8 terminal", {form}, "C.UTF-8", "name=山田\nnote=x=y\n"},
        {"-o - is that terminal", {"-o", "-", form}, "C.UTF-8", "name=山田\nnote=x=y\n"},
        {"with CR LF asked", {"--eol", "crlf", form}, "C.UTF-8", "name=山田\r\nnote=x=y\r\n"},
        {"--to sjis asked", {"--to", "sjis", form}, "C.UTF-8", sjis},
        {"a terminal of the C locale", {form}, "C", sjis},
        {"--mime", {"--mime", mime}, "C.UTF-8",
         "From: qp@example.jp\nDate: Thu, 3 Apr 2008 11:00:00 +0900\nSubject: QP JIS\n\n"
         "こんにちは、quoted-printable の本文です。\n二行目です。\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onTerminal(c.args, c.locale), c.expected) << c.name;
}

TEST_F(Terminal, PipesAndFilesKeepShiftJisInAUtf8Locale)
{
    const std::string form = quoted(data("form-euc.txt"));
    EXPECT_EQ(run(form, "LANG=C.UTF-8 LC_ALL= ").out, "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n");
    EXPECT_EQ(run(form + " | cat", "true && LANG=C.UTF-8 LC_ALL= ").out, "name=\x8E\x52\x93\x63\r\nnote=x=y\r\n");
}

}  // namespace
