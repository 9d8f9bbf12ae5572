#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

const char* const kUsage =
    "usage: sorafumi-decode [OPTION]... [FILE|-]...\n"
    "       sorafumi-decode --detect [-r] [--include MASKS] [FILE|-]...";

const char* const kHelp =
    "Turns Japanese mail text (ISO-2022-JP) and URL-encoded form data (Shift JIS,\n"
    "EUC-JP or JIS) into Shift JIS text. With no FILE, or where FILE is -, it reads\n"
    "standard input; several FILEs are decoded one after another, in that order.\n"
    "\n"
    "  --detect            print KIND CODE FILE for each file (KIND: MAIL, FORM, NOURL)\n"
    "  --code CODE         input code: auto (detected, the default), sjis, euc, jis\n"
    "  --to CODE           output code: sjis (the default) or utf-8\n"
    "  --mime              render each file as a whole mail message: the headers,\n"
    "                      the text parts in every charset, one line per attachment\n"
    "                      (--code does not apply)\n"
    "  -o, --output OUT    write everything to OUT instead of standard output; OUT is\n"
    "                      replaced only when every file was decoded\n"
    "  -O, --output-dir DIR\n"
    "                      write each file to DIR/NAME.txt (NAME: the file's name,\n"
    "                      with its folders below a FILE that is a folder)\n"
    "  -f, --force         with -O, replace files that exist (otherwise a new name\n"
    "                      NAME.1.txt, NAME.2.txt, ... is taken)\n"
    "  -r, --recursive     decode the files in folders and their subfolders\n"
    "  --include MASKS     with -r, only the files whose names match one of the\n"
    "                      masks, as in the window's filters: \"*.eml;*.txt\"\n"
    "                      (* and ? are wildcards; letter case does not count;\n"
    "                      names that begin with a dot only for a mask that does)\n"
    "  --mbox              each FILE is an mbox file: decode it message by message\n"
    "                      (with -O, into DIR/NAME-000001.txt, DIR/NAME-000002.txt, ...)\n"
    "  -j, --jobs N        decode N files at once (default: one per processor);\n"
    "                      the output keeps the order of the files\n"
    "  -q, --quiet         no progress line on standard error\n"
    "  -h, --help          this text\n"
    "  --version           the program's version\n"
    "\n"
    "Codes may be given in any letter case. A progress line is shown on standard\n"
    "error when it is a terminal. A file that cannot be read or written is named\n"
    "on standard error with the reason, and the other files are still decoded.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";

namespace {

std::string lowerCase(std::string value)
{
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value;
}

bool oneOf(const std::string& value, std::initializer_list<const char*> allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

// An option that takes a value: "--name value", "--name=value", or for a
// one-letter option "-Xvalue". Returns false when `arg` is not this option.
bool valueOption(const std::vector<std::string>& args, std::size_t& i, const char* shortName, const char* longName,
                 std::optional<std::string>& value)
{
    const std::string& arg = args[i];
    const std::string longForm = longName;
    if (arg == longForm || (shortName && arg == shortName)) {
        if (i + 1 < args.size())
            value = args[++i];
        else
            value.reset();
        return true;
    }
    if (arg.rfind(longForm + "=", 0) == 0) {
        value = arg.substr(longForm.size() + 1);
        return true;
    }
    if (shortName && arg.size() > 2 && arg.rfind(shortName, 0) == 0) {
        value = arg.substr(2);
        return true;
    }
    return false;
}

std::optional<unsigned> positiveNumber(const std::string& text)
{
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n == 0)
        return std::nullopt;
    return n;
}

}  // namespace

std::optional<CliOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    CliOptions options;
    bool onlyFiles = false;
    const auto usage = [&](const std::string& reason) {
        error = reason;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> value;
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
        } else if (arg == "--detect") {
            options.action = CliOptions::Action::Detect;
        } else if (arg == "-r" || arg == "--recursive") {
            options.recursive = true;
        } else if (arg == "-f" || arg == "--force") {
            options.force = true;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--mime") {
            options.mime = true;
        } else if (arg == "--mbox") {
            options.mbox = true;
        } else if (valueOption(args, i, nullptr, "--code", value)) {
            const std::string code = lowerCase(value.value_or(""));
            if (!oneOf(code, {"auto", "sjis", "euc", "jis"}))
                return usage("--code takes auto, sjis, euc or jis");
            options.code = code;
        } else if (valueOption(args, i, nullptr, "--to", value)) {
            const std::string code = lowerCase(value.value_or(""));
            if (!oneOf(code, {"sjis", "utf-8", "utf8"}))
                return usage("--to takes sjis or utf-8");
            options.toUtf8 = code != "sjis";
        } else if (valueOption(args, i, "-o", "--output", value)) {
            if (!value || value->empty())
                return usage("-o takes a file name");
            options.output = *value;
        } else if (valueOption(args, i, "-O", "--output-dir", value)) {
            if (!value || value->empty())
                return usage("-O takes a folder name");
            options.outputFolder = *value;
        } else if (valueOption(args, i, nullptr, "--include", value)) {
            if (!value)
                return usage("--include takes masks such as \"*.eml;*.txt\"");
            options.include = *value;
        } else if (valueOption(args, i, "-j", "--jobs", value)) {
            const auto jobs = positiveNumber(value.value_or(""));
            if (!jobs)
                return usage("-j takes a number of files from 1 up");
            options.jobs = *jobs;
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (options.files.empty())
        options.files.push_back("-");
    if (!options.output.empty() && !options.outputFolder.empty())
        return usage("-o and -O do not go together");
    if (options.action == CliOptions::Action::Detect && (!options.output.empty() || !options.outputFolder.empty()))
        return usage("--detect prints to standard output; -o and -O do not apply");
    if (options.action == CliOptions::Action::Detect && options.mbox)
        return usage("--detect and --mbox do not go together");
    if (options.action == CliOptions::Action::Detect && options.mime)
        return usage("--detect and --mime do not go together");
    return options;
}
