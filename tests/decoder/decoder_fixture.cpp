// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

// Gives each test a folder of its own and runs decoders on files inside it. SetUp creates the
// folder before the test body and TearDown deletes it afterwards. In between, execute chains the
// helpers: prepare writes the input and sets the paths, the decoder runs, and read fetches the
// output.
void DecoderFixture::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at the same time out of each other's folders.
    std::string name = "sorafumi-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    // Parameterized tests have slashes in their names, which would otherwise turn into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

void DecoderFixture::TearDown()
{
    std::error_code ignored;
    // A test may have taken rights away from the folder, which would keep remove_all from emptying
    // it.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

std::string DecoderFixture::write(const std::string& name, const std::string& content) const
{
    const std::string p = path(name);
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

std::string DecoderFixture::read(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so execute also returns "" when no
    // output was made.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void DecoderFixture::prepare(TDecoder& decoder, const std::string& input, const std::string& fromCode)
{
    decoder.fromFile = write("input", input);
    decoder.toFile = path("output");
    // With the old output gone, a file found there later comes from this run.
    std::filesystem::remove(decoder.toFile);
    decoder.fromCode = fromCode;
    // The callback holds a pointer to the fixture, and messages add up over several calls of
    // prepare.
    decoder.onMessage = [this](const std::string& text, const std::string& caption, unsigned flags) {
        messages.push_back({text, caption, flags});
    };
}

std::string DecoderFixture::execute(const std::string& input, const std::string& fromCode)
{
    TDecoder decoder;
    prepare(decoder, input, fromCode);
    decoder.Execute();
    return read(decoder.toFile);
}

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (const int v : values)
        s += static_cast<char>(v);
    return s;
}

std::string hex(const std::string& s)
{
    std::ostringstream out;
    static const char* digits = "0123456789ABCDEF";
    for (const char c : s) {
        // A plain char may be signed, and B1 would then give a negative index; as unsigned it
        // prints "B1 ".
        const auto b = static_cast<unsigned char>(c);
        out << digits[b >> 4] << digits[b & 15] << ' ';
    }
    return out.str();
}
