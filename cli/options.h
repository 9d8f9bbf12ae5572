#pragma once
// Command line of sorafumi-decode.

#include <optional>
#include <string>
#include <vector>

struct CliOptions {
    enum class Action { Decode, Detect, Help, Version };
    Action action = Action::Decode;
    std::string code = "auto";  // auto, sjis, euc, jis (always lower case here)
    bool toUtf8 = false;
    bool mime = false;         // render each input as a whole mail message (mime/)
    std::string output;        // -o: one file for everything; empty: standard output
    std::string outputFolder;  // -O: one file per input in this folder
    bool force = false;        // -O replaces files that exist
    bool recursive = false;    // folders are walked
    std::string include;       // masks of the files taken from folders ("*.eml;*.txt")
    bool mbox = false;         // each input is an mbox file, decoded message by message
    unsigned jobs = 0;         // files decoded at once; 0: one per processor
    bool quiet = false;        // no progress line
    std::vector<std::string> files;  // "-" is standard input; none given means "-"
};

// Returns nothing for a usage error, with its reason in `error`.
std::optional<CliOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;
extern const char* const kHelp;
