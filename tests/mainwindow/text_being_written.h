// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A decoded text still being written, for readers that must give what they
// would give of the complete text: lines with every kind of line end,
// appended to an unnamed file on a thread of their own a few bytes at a
// time, so that the writer's buffers end anywhere (a CR LF split between
// two of them included).

#include "mainwindow/decoded_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

// Numbered lines ended by CR LF, LF and CR in turn.
inline std::string linesWithEveryLineEnd(int lines)
{
    std::string bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    return bytes;
}

class TextBeingWritten {
public:
    // Starts writing `bytes`, `buffer` of them at a time, then ends the text.
    TextBeingWritten(const std::string& bytes, std::size_t buffer)
    {
        FILE* file = std::tmpfile();
        EXPECT_NE(file, nullptr);
        text_ = std::make_shared<DecodedText>(file ? ::dup(fileno(file)) : -1);
        if (file)
            std::fclose(file);
        writer_ = std::thread([this, &bytes, buffer] {
            for (std::size_t at = 0; at < bytes.size(); at += buffer)
                if (!text_->append(std::string_view(bytes).substr(at, buffer)))
                    ADD_FAILURE() << "the text could not be written";
            text_->end();
        });
    }
    ~TextBeingWritten()
    {
        if (writer_.joinable())
            writer_.join();
    }
    TextBeingWritten(const TextBeingWritten&) = delete;
    TextBeingWritten& operator=(const TextBeingWritten&) = delete;

    const std::shared_ptr<DecodedText>& text() const { return text_; }
    // Waits for the writer to be done.
    void join() { writer_.join(); }

private:
    std::shared_ptr<DecodedText> text_;
    std::thread writer_;
};
