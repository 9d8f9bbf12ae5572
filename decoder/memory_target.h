// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Text appended to a string, which must outlive the target. The decoding
// writes into the string itself; restart() cuts it back to what it held
// when the target was made.

#include "decoder/output_target.h"

#include <string>

class MemoryTarget final : public OutputTarget {
public:
    explicit MemoryTarget(std::string& text) : text_(text), start_(text.size()) {}

    std::string& text() { return text_; }

    bool write(const unsigned char* data, std::size_t size) override;
    bool canRestart() override { return true; }
    bool restart() override;

private:
    std::string& text_;
    std::size_t start_;
};
