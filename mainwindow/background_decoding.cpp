// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/background_decoding.h"

#include "decoder/tdecoder.h"
#include "mainwindow/decoded_text.h"

#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// An absolute nice value, above the usual 0, so the decoding thread yields to the others.
constexpr int kNiceness = 5;

}  // namespace

// The decoder's target: each buffer appended to the text as it comes.
class BackgroundDecoding::TextTarget final : public OutputTarget {
public:
    explicit TextTarget(DecodedText& text) : text_(text) {}

    bool write(const unsigned char* data, std::size_t size) override
    {
        // The result of append goes back to the decoder; this is how abandoning the text reaches a
        // running Execute.
        return text_.append(std::string_view(reinterpret_cast<const char*>(data), size));
    }

private:
    DecodedText& text_;
};

// The decoder's own sink is copied before it is replaced, and the thread starts last, when sink
// and target are both in place.
BackgroundDecoding::BackgroundDecoding(TDecoder& decoder, std::shared_ptr<DecodedText> text)
    : decoder_(decoder), text_(std::move(text)), onMessage_(decoder.onMessage)
{
    decoder_.onMessage = [this](const std::string& message, const std::string& caption, unsigned flags) {
        // Filled while Execute runs, without a lock: the other methods touch messages_ only after
        // join().
        messages_.push_back({message, caption, flags});
    };
    target_ = std::make_unique<TextTarget>(*text_);
    thread_ = std::thread([this] {
        // The window's thread comes first: it shows the text while this
        // decodes the rest.
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNiceness);
        decoder_.Execute(*target_);
        // Ends the text before finished_ is set, so whoever sees finished() true finds the text
        // complete.
        text_->end();
        finished_ = true;
    });
}

BackgroundDecoding::~BackgroundDecoding()
{
    abandon();
    join();
}

void BackgroundDecoding::abandon()
{
    if (!thread_.joinable())
        return;
    // Must come before join(), which would otherwise wait for the whole decoding. After wait()
    // this is not reached, and the text stays as it is.
    text_->abandon();
    join();
    messages_.clear();
}

void BackgroundDecoding::join()
{
    if (!thread_.joinable())
        return;
    thread_.join();
    // Restored only once the thread has ended, since until then the decoder may still call the
    // holding sink.
    decoder_.onMessage = onMessage_;
}

void BackgroundDecoding::wait()
{
    join();
    // messages_ is emptied before the first message is passed on, so a second wait() repeats none.
    for (const Message& m : std::exchange(messages_, {}))
        if (onMessage_)
            onMessage_(m.text, m.caption, m.flags);
}
