// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// bench-inputs: writes a generated mail or form file for benchmarks.
//
//   bench-inputs [--no-soft-breaks] mail SIZE SEED OUT
//   bench-inputs form SIZE SEED OUT [sjis|euc|jis]
//   bench-inputs mails COUNT SEED FOLDER
//   bench-inputs tree LEVELS SEED FOLDER
//
// SIZE is in bytes, or with a suffix K, M or G (binary multiples). The same
// arguments always give the same file. --no-soft-breaks closes a mail's JIS
// segments at each line end instead of breaking them with "=" CR LF, so that
// the file is valid ISO-2022-JP for other converters. `mails` writes COUNT
// mail files of 2 to 20 KiB, FOLDER/000/m000000.eml to FOLDER/009/m009999.eml
// for 10,000 (a thousand to a folder, as mail archives keep them). `tree`
// writes a mail of 1 to 2 KiB into each of LEVELS folders, one inside the
// other: FOLDER/m.eml, FOLDER/d/m.eml, FOLDER/d/d/m.eml, ...; each level is
// made relative to the one above it, so the tree may go deeper than a path
// can name.

#include "bench/generated_input.h"
#include "bench/seeded_random.h"
#include "platform/text/write_all.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: bench-inputs [--no-soft-breaks] mail SIZE SEED OUT\n"
    "       bench-inputs form SIZE SEED OUT [sjis|euc|jis]\n"
    "       bench-inputs mails COUNT SEED FOLDER\n"
    "       bench-inputs tree LEVELS SEED FOLDER";

std::optional<std::uint64_t> parseNumber(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::strtoull(text.c_str(), nullptr, 10);
}

std::optional<std::uint64_t> parseSize(std::string text)
{
    std::uint64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K': unit = 1ULL << 10; break;
        case 'M': unit = 1ULL << 20; break;
        case 'G': unit = 1ULL << 30; break;
        default: break;
        }
        if (unit != 1)
            text.pop_back();
    }
    const auto number = parseNumber(text);
    if (!number)
        return std::nullopt;
    return *number * unit;
}

std::optional<JapaneseCode> parseFormCode(const std::string& text)
{
    if (text == "sjis") return JapaneseCode::ShiftJis;
    if (text == "euc") return JapaneseCode::EucJp;
    if (text == "jis") return JapaneseCode::Jis;
    return std::nullopt;
}

// Fills `recipe` and `output` from the arguments; false on any mistake.
bool parseArguments(std::vector<std::string> args, InputRecipe& recipe, std::string& output)
{
    if (!args.empty() && args.front() == "--no-soft-breaks") {
        recipe.softBreaksInSegments = false;
        args.erase(args.begin());
    }
    if (args.size() < 4 || args.size() > 5)
        return false;
    if (args[0] == "mail" && args.size() == 4)
        recipe.kind = InputKind::Mail;
    else if (args[0] == "form" && recipe.softBreaksInSegments)
        recipe.kind = InputKind::Form;
    else
        return false;
    const auto size = parseSize(args[1]);
    const auto seed = parseNumber(args[2]);
    if (!size || !seed)
        return false;
    recipe.size = *size;
    recipe.seed = *seed;
    output = args[3];
    if (args.size() == 5) {
        const auto code = parseFormCode(args[4]);
        if (!code)
            return false;
        recipe.formCode = *code;
    }
    return true;
}

// COUNT mails of 2 to 20 KiB in folders of a thousand.
int writeMailFolder(const std::vector<std::string>& args)
{
    const auto count = args.size() == 4 ? parseNumber(args[1]) : std::nullopt;
    const auto seed = args.size() == 4 ? parseNumber(args[2]) : std::nullopt;
    if (!count || !seed) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    SeededRandom sizes(*seed);
    for (std::uint64_t i = 0; i < *count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%03llu/m%06llu.eml", static_cast<unsigned long long>(i / 1000),
                      static_cast<unsigned long long>(i));
        const std::string path = args[3] + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        InputRecipe recipe;
        recipe.size = 2048 + sizes.below(18 * 1024 + 1);
        recipe.seed = *seed * 1000003 + i;
        std::string error;
        if (!writeGeneratedInput(path, recipe, error)) {
            std::cerr << "bench-inputs: " << error << '\n';
            return 1;
        }
    }
    return 0;
}

// A mail in each of LEVELS folders, one inside the other.
int writeMailTree(const std::vector<std::string>& args)
{
    const auto levels = args.size() == 4 ? parseNumber(args[1]) : std::nullopt;
    const auto seed = args.size() == 4 ? parseNumber(args[2]) : std::nullopt;
    if (!levels || !seed || *levels == 0) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    std::filesystem::create_directories(args[3]);
    int folder = ::open(args[3].c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    SeededRandom sizes(*seed);
    for (std::uint64_t level = 0; level < *levels; ++level) {
        InputRecipe recipe;
        recipe.size = 1024 + sizes.below(1024 + 1);
        recipe.seed = *seed * 1000003 + level;
        const int fd = folder < 0 ? -1 : ::openat(folder, "m.eml", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string mail = generatedInput(recipe);
        const bool written = fd >= 0 && platform::writeAll(fd, mail.data(), mail.size());
        if (fd >= 0)
            ::close(fd);
        if (!written) {
            std::perror("bench-inputs: tree");
            return 1;
        }
        if (level + 1 == *levels)
            break;
        const int below = ::mkdirat(folder, "d", 0755) == 0 || errno == EEXIST
                              ? ::openat(folder, "d", O_PATH | O_DIRECTORY | O_CLOEXEC)
                              : -1;
        ::close(folder);
        folder = below;
    }
    ::close(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "mails")
        return writeMailFolder(std::vector<std::string>(argv + 1, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "tree")
        return writeMailTree(std::vector<std::string>(argv + 1, argv + argc));
    InputRecipe recipe;
    std::string output;
    if (!parseArguments(std::vector<std::string>(argv + 1, argv + argc), recipe, output)) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    std::string error;
    if (!writeGeneratedInput(output, recipe, error)) {
        std::cerr << "bench-inputs: " << error << '\n';
        return 1;
    }
    return 0;
}
