// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A temporary folder per test and a way to run sorafumi-decode in it as a
// shell would, with its exit status, standard output and standard error.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace cli_test {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

inline std::string decoderPath() { return SORAFUMI_DECODE; }

class CliFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/')
                c = '_';
        folder_ = fs::temp_directory_path() / ("sorafumi-cli-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the decoder with `args` (shell words); standard input is /dev/null
    // unless `input` names a shell redirection or pipe of its own ("< f", "cat f |").
    Outcome run(const std::string& args, const std::string& before = "", const std::string& stdinRedirect = "</dev/null")
    {
        const std::string command = "cd " + quoted(folder_.string()) + " && " + before + quoted(decoderPath()) + " " +
                                    args + " >" + quoted(file("stdout")) + " 2>" + quoted(file("stderr")) + " " +
                                    (before.empty() ? stdinRedirect : "");
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(file("stdout")), slurp(file("stderr"))};
    }
    // Runs the decoder with `args`, its standard output going to `target`
    // (a device such as /dev/full), standard input /dev/null.
    Outcome runWithOutput(const std::string& args, const std::string& target)
    {
        const std::string command = "cd " + quoted(folder_.string()) + " && " + quoted(decoderPath()) + " " + args +
                                    " >" + quoted(target) + " 2>" + quoted(file("stderr")) + " </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", slurp(file("stderr"))};
    }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    static std::string data(const std::string& name) { return std::string(TEST_DATA) + "/" + name; }
    std::string write(const std::string& name, const std::string& content) const
    {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    }

    fs::path folder_;
};

}  // namespace cli_test
