#pragma once
// Command line of sorafumi-decode.

#include <optional>
#include <string>
#include <vector>

struct CliOptions {
    enum class Action { Decode, Detect, Help, Version };
    Action action = Action::Decode;
    std::string code = "auto";  // auto, sjis, euc, jis
    bool toUtf8 = false;
    bool mime = false;  // render the whole mail message (--mime)
    std::string output;  // empty: standard output
    std::vector<std::string> files;
};

// Returns nothing for a usage error, with its reason in `error`.
std::optional<CliOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;
