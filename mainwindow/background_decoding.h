// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A decoder's Execute run on a thread of its own, its output appended to a
// DecodedText as the decoder hands it over, so that the text can be read
// while the rest is decoded. The decoder's messages are held and passed on
// to its own message sink, on the thread that waits for the end.
//
// The decoder belongs to the decoding until wait() returns: nobody else may
// touch it meanwhile. Ending the decoding any other way (abandon(), or
// destroying it) stops the decoder at its next output and drops its
// messages; the text then ends where it stopped.

#include "decoder/decoder_messages.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DecodedText;
class TDecoder;

class BackgroundDecoding {
public:
    // Starts `decoder.Execute(target)` with the target appending to `text`.
    BackgroundDecoding(TDecoder& decoder, std::shared_ptr<DecodedText> text);
    ~BackgroundDecoding();
    BackgroundDecoding(const BackgroundDecoding&) = delete;
    BackgroundDecoding& operator=(const BackgroundDecoding&) = delete;

    bool finished() const { return finished_.load(); }
    // Waits for the end, gives the decoder back as it was and passes its
    // messages on.
    void wait();
    void abandon();

private:
    void join();

    class TextTarget;
    TDecoder& decoder_;
    std::shared_ptr<DecodedText> text_;
    std::unique_ptr<TextTarget> target_;
    MessageSink onMessage_;
    struct Message {
        std::string text, caption;
        unsigned flags;
    };
    std::vector<Message> messages_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};
