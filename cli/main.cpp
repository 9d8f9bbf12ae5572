// sorafumi-decode: the decoder without a window, as a Unix filter and a
// batch tool.
//
//   sorafumi-decode [OPTION]... [FILE|-]...     the text the window's editor receives, file after file
//   sorafumi-decode --detect [FILE|-]...        KIND CODE FILE for each file

#include "cli/batch.h"
#include "cli/messages.h"
#include "cli/options.h"

#include <algorithm>
#include <csignal>
#include <iostream>

namespace {

constexpr int kOk = 0;
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv)
{
    // Past a file size limit a write fails (EFBIG) and is reported like any
    // other, and the unfinished output is removed, instead of the program
    // being ended with it left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        // Every line on standard error begins with the program's name.
        std::cerr << cli_messages::line(error);
        std::string usage = kUsage;
        for (std::size_t start = 0; start < usage.size();) {
            const std::size_t end = std::min(usage.find('\n', start), usage.size());
            std::cerr << cli_messages::line(usage.substr(start, end - start));
            start = end + 1;
        }
        std::cerr << cli_messages::line("--help lists every option");
        return kUsageError;
    }
    switch (options->action) {
    case CliOptions::Action::Help:
        std::cout << kUsage << "\n\n" << kHelp;
        return kOk;
    case CliOptions::Action::Version:
        std::cout << "sorafumi-decode " SORAFUMI_VERSION "\n";
        return kOk;
    case CliOptions::Action::Detect:
    case CliOptions::Action::Decode:
        break;
    }
    return runBatch(*options);
}
