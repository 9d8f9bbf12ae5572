// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// sorafumi-decode: the decoder without a window, as a Unix filter and a
// batch tool.
//
//   sorafumi-decode [OPTION]... [FILE|-]...     the text the window's editor receives, file after file
//   sorafumi-decode --detect [FILE|-]...        KIND CODE FILE for each file

#include "cli/batch.h"
#include "cli/broken_pipe.h"
#include "cli/messages.h"
#include "cli/mime_loader.h"
#include "cli/options.h"
#include "cli/terminal_code.h"
#include "platform/text/write_all.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

void writeError(const std::string& text) { std::fputs(text.c_str(), stderr); }

int usageError(const std::string& error)
{
    // Every line on standard error begins with the program's name.
    writeError(cli_messages::line(error));
    const std::string usage = kUsage;
    for (std::size_t start = 0; start < usage.size();) {
        const std::size_t end = std::min(usage.find('\n', start), usage.size());
        writeError(cli_messages::line(usage.substr(start, end - start)));
        start = end + 1;
    }
    writeError(cli_messages::line("--help lists every option"));
    return kUsageError;
}

// --help and --version: their text on standard output, which must take it.
int print(const std::string& text)
{
    if (platform::writeAll(STDOUT_FILENO, text.data(), text.size()))
        return kOk;
    if (errno == EPIPE)
        endByBrokenPipe();
    writeError(cli_messages::systemError(cli_messages::kStandardOutput, cli_messages::reasonOf(errno)));
    return kFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    // Past a file size limit a write fails (EFBIG) and is reported like any
    // other, and the unfinished output is removed, instead of the program
    // being ended with it left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    restoreSigpipe();
    std::string error;
    auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return usageError(error);
    switch (options->action) {
    case CliOptions::Action::Help:
        return print(std::string(kUsage) + "\n\n" + kHelp);
    case CliOptions::Action::Version:
        return print("sorafumi-decode " SORAFUMI_VERSION "\n");
    case CliOptions::Action::Detect:
    case CliOptions::Action::Decode:
        break;
    }
    settleOutputCode(*options, isUtf8Terminal(STDOUT_FILENO));
    // Without the mail-message module --mime and --mbox cannot do anything:
    // said once, before any input is read.
    if (options->mime || options->mbox) {
        if (!mimeModule(error)) {
            writeError(cli_messages::line(std::string(options->mime ? "--mime" : "--mbox") +
                                              " needs the mail-message module, which could not be loaded",
                                          error));
            return kUsageError;
        }
    }
    return runBatch(*options);
}
