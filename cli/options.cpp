#include "cli/options.h"

const char* const kUsage =
    "usage: sorafumi-decode [--code auto|sjis|euc|jis] [--to sjis|utf-8] [-o OUT] FILE | --detect FILE...\n"
    "       sorafumi-decode --mime [--to sjis|utf-8] [-o OUT] FILE";

namespace {

bool oneOf(const std::string& value, std::initializer_list<const char*> allowed)
{
    for (const char* a : allowed)
        if (value == a)
            return true;
    return false;
}

// Splits "--name=value" or takes the value from the next argument.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value)
{
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size())
            return false;
        value = args[++i];
        return true;
    }
    value = arg.substr(name.size() + 1);
    return true;
}

}  // namespace

std::optional<CliOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    CliOptions options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            options.action = CliOptions::Action::Help;
            return options;
        } else if (arg == "--version") {
            options.action = CliOptions::Action::Version;
            return options;
        } else if (arg == "--mime") {
            options.mime = true;
        } else if (arg == "--detect") {
            options.action = CliOptions::Action::Detect;
        } else if (arg == "--code" || arg.rfind("--code=", 0) == 0) {
            if (!takeValue(args, i, "--code", value) || !oneOf(value, {"auto", "sjis", "euc", "jis"})) {
                error = "--code takes auto, sjis, euc or jis";
                return std::nullopt;
            }
            options.code = value;
        } else if (arg == "--to" || arg.rfind("--to=", 0) == 0) {
            if (!takeValue(args, i, "--to", value) || !oneOf(value, {"sjis", "utf-8", "utf8"})) {
                error = "--to takes sjis or utf-8";
                return std::nullopt;
            }
            options.toUtf8 = value != "sjis";
        } else if (arg == "-o" || arg == "--output" || arg.rfind("--output=", 0) == 0) {
            if (!takeValue(args, i, arg == "-o" ? "-o" : "--output", value) || value.empty()) {
                error = "-o takes a file name";
                return std::nullopt;
            }
            options.output = value;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (options.files.empty()) {
        error = "no file given";
        return std::nullopt;
    }
    if (options.mime && options.action == CliOptions::Action::Detect) {
        error = "--mime and --detect do not go together";
        return std::nullopt;
    }
    if (options.action == CliOptions::Action::Decode && options.files.size() != 1) {
        error = "one file at a time (use --detect for several)";
        return std::nullopt;
    }
    return options;
}
