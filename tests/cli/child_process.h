// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// sorafumi-decode started with descriptors of the test's own as its
// standard output and error (a pipe, a terminal), and how it ended.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cli_test {

struct ChildSetup {
    std::vector<std::pair<std::string, std::string>> environment;  // set in the child; an empty value unsets
    bool sigpipeIgnored = false;  // the child starts with SIGPIPE ignored, as some parents leave it
};

// Starts `program` with `args` in `folder`, `out` and `err` as its standard
// output and error, /dev/null as its standard input.
inline pid_t startChild(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                        int out, int err, const ChildSetup& setup = {})
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int in = ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0)
        ::_exit(127);
    for (const auto& [name, value] : setup.environment) {
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::signal(SIGPIPE, setup.sigpipeIgnored ? SIG_IGN : SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// The raw status of waitpid.
inline int waitForChild(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        ;
    return status;
}

}  // namespace cli_test
