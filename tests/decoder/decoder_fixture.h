// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A temporary folder with helpers to write input files, run a decoder on
// them and read what it wrote; messages are recorded instead of shown.

#include "decoder/tdecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
    unsigned flags;
};

class DecoderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const;
    static std::string read(const std::string& path);
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Points `decoder` at a fresh input file and an output file, records its messages.
    void prepare(TDecoder& decoder, const std::string& input, const std::string& fromCode = "AUTO");
    // Runs Execute on `input` with `fromCode` and returns the output file's bytes.
    std::string execute(const std::string& input, const std::string& fromCode);

    std::vector<RecordedMessage> messages;
    std::filesystem::path folder_;
};

// Bytes from a list of values, for readable tables of cases.
std::string bytes(std::initializer_list<int> values);
// Bytes shown as hex, for failure messages.
std::string hex(const std::string& s);
