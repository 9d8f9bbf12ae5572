// bench-inputs: writes a generated mail or form file for benchmarks.
//
//   bench-inputs [--no-soft-breaks] mail SIZE SEED OUT
//   bench-inputs form SIZE SEED OUT [sjis|euc|jis]
//
// SIZE is in bytes, or with a suffix K, M or G (binary multiples). The same
// arguments always give the same file. --no-soft-breaks closes a mail's JIS
// segments at each line end instead of breaking them with "=" CR LF, so that
// the file is valid ISO-2022-JP for other converters.

#include "bench/generated_input.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: bench-inputs [--no-soft-breaks] mail SIZE SEED OUT\n"
    "       bench-inputs form SIZE SEED OUT [sjis|euc|jis]";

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

}  // namespace

int main(int argc, char** argv)
{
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
