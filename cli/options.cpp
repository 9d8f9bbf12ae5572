// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <getopt.h>

// A const object at namespace scope is private to its source file by default; the extern
// declarations in options.h give this one and kHelp external linkage.
const char* const kUsage =
    "usage: sorafumi-decode [OPTION]... [FILE|-]...\n"
    "       sorafumi-decode --detect [-r] [--include MASKS] [FILE|-]...";

// A new option needs its lines here, an entry in kLongOptions, its letter if it has one in
// kShortOptions, and a case in parseOptions or takeValue.
const char* const kHelp =
    "Turns Japanese mail text (ISO-2022-JP) and URL-encoded form data (Shift JIS,\n"
    "EUC-JP or JIS) into Shift JIS text. With no FILE, or where FILE is -, it reads\n"
    "standard input; several FILEs are decoded one after another, in that order.\n"
    "\n"
    "  --detect            print KIND CODE FILE for each file (KIND: MAIL, FORM, NOURL)\n"
    "  --code CODE         input code: auto (detected, the default), sjis, euc, jis\n"
    "  --to CODE           output code: sjis or utf-8 (the default is sjis, or utf-8\n"
    "                      where standard output is a terminal of a UTF-8 locale)\n"
    "  --eol EOL           line ends: lf or crlf (the default is lf in UTF-8, crlf\n"
    "                      in Shift JIS)\n"
    "  --mime              render each file as a whole mail message: the headers,\n"
    "                      the text parts in every charset, one line per attachment\n"
    "                      (--code does not apply)\n"
    "  -o, --output OUT    write everything to OUT instead of standard output (- is\n"
    "                      standard output); OUT is replaced only when every file\n"
    "                      was decoded\n"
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
    "  -V, -v, --version   the program's version\n"
    "\n"
    "Short options may be bundled (-rq); a long one may be shortened as long as no\n"
    "other begins the same (--rec for --recursive); -- ends the options. Codes\n"
    "may be given in any letter case. A progress line is shown on standard\n"
    "error when it is a terminal. A file that cannot be read or written is named\n"
    "on standard error with the reason, and the other files are still decoded.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";

namespace {

// The values getopt_long returns for the options without a letter.
enum : int { kDetect = 256, kCode, kTo, kEol, kMime, kInclude, kMbox };

// In the order of the help text, which is the order in which an ambiguous
// abbreviation lists them.
const option kLongOptions[] = {
    {"detect", no_argument, nullptr, kDetect},
    {"code", required_argument, nullptr, kCode},
    {"to", required_argument, nullptr, kTo},
    {"eol", required_argument, nullptr, kEol},
    {"mime", no_argument, nullptr, kMime},
    {"output", required_argument, nullptr, 'o'},
    {"output-dir", required_argument, nullptr, 'O'},
    {"force", no_argument, nullptr, 'f'},
    {"recursive", no_argument, nullptr, 'r'},
    {"include", required_argument, nullptr, kInclude},
    {"mbox", no_argument, nullptr, kMbox},
    {"jobs", required_argument, nullptr, 'j'},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// '-': the files come back in their place among the options (as value 1),
// whatever POSIXLY_CORRECT says; ':': getopt prints nothing and tells a
// missing value apart.
constexpr const char* kShortOptions = "-:o:O:frj:qhVv";

const option* longOptionOf(int value)
{
    // The entry with a null name ends the table. A letter without a long form, such as 'v', falls
    // through to the null result.
    for (const option* o = kLongOptions; o->name; ++o)
        if (o->val == value)
            return o;
    return nullptr;
}

// What glibc's getopt_long says (when it is let print) about the argument
// `arg` that it has just passed, returning `result` ('?' or ':') with
// `problem` in optopt; without the program's name.
std::string getoptError(int result, int problem, const std::string& arg)
{
    // Tells "--jobs" from "-j": both come back with 'j' in optopt, but getopt words the two errors
    // differently.
    const bool longForm = arg.rfind("--", 0) == 0;
    if (result == ':') {
        // The lookup is used unchecked because a long option that lacks its value leaves its own
        // table value in optopt, so an entry is found.
        if (longForm)
            return "option '--" + std::string(longOptionOf(problem)->name) + "' requires an argument";
        return std::string("option requires an argument -- '") + static_cast<char>(problem) + "'";
    }
    if (problem == 0) {  // a long name that names no option, or more than one
        // Cuts the name out of "--name=value": for "--out=x" the "=" is at 5, so 3 characters from
        // index 2 give "out".
        const std::string given = arg.substr(2, arg.find('=') - 2);  // npos - 2 still reaches the end
        std::string possibilities;
        int matches = 0;
        for (const option* o = kLongOptions; o->name; ++o) {
            // Compares only as many characters as were typed, the way getopt accepts shortened
            // names: "--m" matches both mime and mbox and is reported as ambiguous with the two
            // listed.
            if (std::string_view(o->name).substr(0, given.size()) == given) {
                possibilities += " '--" + std::string(o->name) + "'";
                ++matches;
            }
        }
        if (matches > 1)
            return "option '" + arg + "' is ambiguous; possibilities:" + possibilities;
        return "unrecognized option '" + arg + "'";
    }
    // Every letter that a long option stands for is a short option too, so
    // only a long option given a value comes back with a known one.
    if (const option* o = longOptionOf(problem))
        return "option '--" + std::string(o->name) + "' doesn't allow an argument";
    // What remains is a letter that is in neither table, as in "-x".
    return std::string("invalid option -- '") + static_cast<char>(problem) + "'";
}

std::string lowerCase(std::string value)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes above 127 would be in a signed char.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value;
}

bool oneOf(const std::string& value, std::initializer_list<const char*> allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

std::optional<unsigned> positiveNumber(const std::string& text)
{
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number: "8x" stops before the end, while "", "-1" and a value too
    // large for unsigned give an error. Zero is refused because jobs == 0 stands for one per
    // processor.
    if (error != std::errc() || end != text.data() + text.size() || n == 0)
        return std::nullopt;
    return n;
}

// Takes one option's value into `options`; false, with the reason, when the
// value is not one it takes.
bool takeValue(int option, const std::string& value, CliOptions& options, std::string& error)
{
    // Returning false from here lets each case set the reason and leave with a single return
    // statement.
    const auto refuse = [&](const char* reason) {
        error = reason;
        return false;
    };
    switch (option) {
    case kCode: {
        // Lower case is stored too, not only compared, since CliOptions::code promises it.
        const std::string code = lowerCase(value);
        if (!oneOf(code, {"auto", "sjis", "euc", "jis"}))
            return refuse("--code takes auto, sjis, euc or jis");
        options.code = code;
        return true;
    }
    case kTo: {
        const std::string code = lowerCase(value);
        if (!oneOf(code, {"sjis", "utf-8", "utf8"}))
            return refuse("--to takes sjis or utf-8");
        // Both spellings, "utf-8" and "utf8", end up as the same flag.
        options.toUtf8 = code != "sjis";
        // Without this flag an explicit "--to sjis" would look the same as no --to at all, as
        // toUtf8 is false in both.
        options.toGiven = true;
        return true;
    }
    case kEol: {
        const std::string eol = lowerCase(value);
        if (!oneOf(eol, {"lf", "crlf"}))
            return refuse("--eol takes lf or crlf");
        // Setting either value replaces LineEnds::Default, so lfLineEnds() no longer looks at the
        // output code.
        options.eol = eol == "lf" ? CliOptions::LineEnds::Lf : CliOptions::LineEnds::CrLf;
        return true;
    }
    case 'o':
        // An empty value can arrive as "--output=". It must not be stored, as an empty output
        // stands for standard output.
        if (value.empty())
            return refuse("-o takes a file name");
        // "-" is stored as an empty string, which is why parseOptions keeps outputGiven apart.
        options.output = value == "-" ? std::string() : value;
        return true;
    case 'O':
        // An empty folder name would read as if -O had not been given, both in consistent() and in
        // textToStandardOutput().
        if (value.empty())
            return refuse("-O takes a folder name");
        options.outputFolder = value;
        return true;
    case kInclude:
        // The masks are stored as they come and any text is accepted. A repeated --include
        // replaces the earlier one instead of adding to it.
        options.include = value;
        return true;
    case 'j': {
        const auto jobs = positiveNumber(value);
        if (!jobs)
            return refuse("-j takes a number of files from 1 up");
        options.jobs = *jobs;
        return true;
    }
    // Not reached with the present tables. A new option with a value needs its own case above, or
    // the parse fails here without a reason in `error`.
    default:
        return false;
    }
}

// The options that do not go together; `outputGiven`: -o was given (-o -
// too, which leaves `output` empty).
bool consistent(const CliOptions& options, bool outputGiven, std::string& error)
{
    const bool detect = options.action == CliOptions::Action::Detect;
    // takeValue refuses an empty folder, so a non-empty outputFolder means that -O was given. The
    // tests run in order and only the first conflict is reported.
    if (outputGiven && !options.outputFolder.empty())
        error = "-o and -O do not go together";
    else if (detect && (outputGiven || !options.outputFolder.empty()))
        error = "--detect prints to standard output; -o and -O do not apply";
    else if (detect && options.mbox)
        error = "--detect and --mbox do not go together";
    else if (detect && options.mime)
        error = "--detect and --mime do not go together";
    else
        return true;
    // Reached only from the branches that have set `error`.
    return false;
}

}  // namespace

std::optional<CliOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    // getopt_long wants writable char pointers, so the arguments are copied. The first word fills
    // the program name's place, which getopt skips. `words` must not grow or change once argv
    // points into it.
    std::vector<std::string> words{"sorafumi-decode"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The closing null pointer is part of what getopt expects of argv, but argc does not count it.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    CliOptions options;
    bool outputGiven = false;
    optind = 0;  // getopt starts afresh, also after an earlier parse
    // Keeps getopt from printing; getoptError supplies the same wording for the caller to show.
    opterr = 0;
    for (int c; (c = ::getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
        switch (c) {
        // A word that is no option, "-" included, arrives here in its place on the line.
        case 1:
            options.files.emplace_back(optarg);
            break;
        case '?':
        case ':':
            // getopt has already stepped past a faulty long option, so the word before optind is
            // the one to quote.
            error = getoptError(c, optopt, words[static_cast<std::size_t>(optind - 1)]);
            return std::nullopt;
        case 'h':
            // Returns at once: later arguments are not read and consistent() is not asked, so "-h
            // --bogus" still gives the help, while "--bogus -h" is an error.
            options.action = CliOptions::Action::Help;
            return options;
        case 'V':
        case 'v':
            options.action = CliOptions::Action::Version;
            return options;
        // A later --detect simply sets the action again; its conflicts with other options are left
        // to consistent().
        case kDetect: options.action = CliOptions::Action::Detect; break;
        case kMime: options.mime = true; break;
        case kMbox: options.mbox = true; break;
        case 'f': options.force = true; break;
        case 'r': options.recursive = true; break;
        case 'q': options.quiet = true; break;
        default:
            // Only options with a required value may come this far. For others optarg is null,
            // from which no std::string can be made, so a new flag needs its own case above.
            if (!takeValue(c, optarg, options, error))
                return std::nullopt;
            outputGiven = outputGiven || c == 'o';
        }
    }
    // Words ahead of "--" have come through as value 1, so only those after it are left: "a -- -r"
    // gives the files "a" and "-r".
    for (int i = optind; i < argc; ++i)
        options.files.push_back(words[static_cast<std::size_t>(i)]);
    if (options.files.empty())
        options.files.push_back("-");
    // Checked after the whole line has been read, so the order of the options makes no difference.
    if (!consistent(options, outputGiven, error))
        return std::nullopt;
    return options;
}
