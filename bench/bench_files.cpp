// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/bench_files.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Generates the benchmark inputs once per process and hands out their paths. The first call of
// instance() runs the constructor, which makes the folder, writes each file from its recipe and
// links the second name to it. The destructor deletes the folder when the static object is
// destroyed at exit.
std::filesystem::path makeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "decoder-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder in " +
                                 std::filesystem::temp_directory_path().string());
    return pattern;
}

InputRecipe recipeOf(BenchFile file, std::uint64_t size, std::uint64_t seed)
{
    InputRecipe recipe;
    recipe.size = size;
    recipe.seed = seed;
    recipe.kind = file == BenchFile::Mail ? InputKind::Mail : InputKind::Form;
    if (file == BenchFile::FormEucJp)
        recipe.formCode = JapaneseCode::EucJp;
    else if (file == BenchFile::FormJis)
        recipe.formCode = JapaneseCode::Jis;
    return recipe;
}

// In the order of the BenchFile enumerators, whose values index both this table and paths_.
constexpr const char* kFileNames[] = {"mail.eml", "form-sjis.txt", "form-euc.txt", "form-jis.txt"};

}  // namespace

BenchFiles& BenchFiles::instance()
{
    static BenchFiles files;
    return files;
}

BenchFiles::BenchFiles() : folder_(makeTemporaryFolder())
{
    for (const BenchFile file : {BenchFile::Mail, BenchFile::FormShiftJis, BenchFile::FormEucJp, BenchFile::FormJis}) {
        const auto index = static_cast<std::size_t>(file);
        paths_[index][0] = (folder_ / kFileNames[index]).string();
        paths_[index][1] = paths_[index][0] + ".link";
        std::string error;
        if (!writeGeneratedInput(paths_[index][0], recipeOf(file, kFileSize, kSeed), error))
            throw std::runtime_error(error);
        std::filesystem::create_hard_link(paths_[index][0], paths_[index][1]);
    }
}

BenchFiles::~BenchFiles()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::string& BenchFiles::path(BenchFile file, int name) const
{
    // Only the lowest bit counts, so any int stays within the two names.
    return paths_[static_cast<std::size_t>(file)][name & 1];
}
