// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The decoded text of one file: Shift JIS bytes with their own line ends,
// as the decoder wrote them. Its lines are those the editor shows: CR LF,
// CR and LF each end a line; a last line without an end counts when it is
// not empty (see splitEditorLines).
//
// A text may still be being written while it is read: one writer (the
// decoder, on a thread of its own) appends to it and ends it; readers take
// what is there and wait for what is not there yet. A text that large is
// kept in an open file that has no name any more, so that the decoded bytes
// take no memory while the editor holds the same text in its own form.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class DecodedText {
public:
    // A complete text of these bytes.
    explicit DecodedText(std::string bytes = {});
    // A text yet to be written into the file `fd` (read and written at any
    // offset; its name already gone). The text closes it.
    explicit DecodedText(int fd);
    ~DecodedText();
    DecodedText(const DecodedText&) = delete;
    DecodedText& operator=(const DecodedText&) = delete;

    // Lines, each followed by CR LF.
    static std::string joinedLines(const std::vector<std::string>& lines);

    // ---- Writing ----
    // False when the bytes could not be kept or the text was abandoned.
    bool append(std::string_view bytes);
    // Nothing more is written; readers stop waiting.
    void end();
    // Readers no longer want the rest: appending fails from now on.
    void abandon();
    bool abandoned() const;

    // ---- Reading; each waits for the bytes it needs ----
    bool complete() const;
    void waitUntilComplete() const;
    // Copies up to `size` bytes from `offset` into `buffer`, once they are
    // written or the text is complete; the count copied (short only at the
    // end of the text).
    std::size_t read(std::size_t offset, char* buffer, std::size_t size) const;
    std::string bytes() const;
    std::vector<std::string> lines() const;
    std::size_t lineCount() const;
    bool empty() const;
    // The text as a saved file holds it: each line followed by CR LF.
    std::string savedBytes() const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    std::string memory_;
    int fd_ = -1;
    std::size_t size_ = 0;
    bool complete_ = true;
    bool abandoned_ = false;
};
