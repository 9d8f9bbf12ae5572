#include "mime/rendered_text.h"

#include "platform/code_page_932.h"

#include <cstring>

namespace mime {
namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::string_view kGeta = "\x81\xAC";

}  // namespace

RenderedText::RenderedText(OutputCode code, Sink sink) : code_(code), sink_(std::move(sink)) {}

RenderedText::~RenderedText() { flush(); }

void RenderedText::append(std::string_view utf8)
{
    if (code_ == OutputCode::Utf8)
        buffer_.append(utf8);
    else
        buffer_ += platform::cp932::fromUtf8(utf8, kGeta);
}

void RenderedText::write(std::string_view utf8)
{
    while (!utf8.empty()) {
        if (atLineStart_) {
            for (const std::string& prefix : prefixes_)
                append(prefix);
            atLineStart_ = false;
        }
        const void* lf = std::memchr(utf8.data(), '\n', utf8.size());
        const std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - utf8.data()) : utf8.size();
        append(utf8.substr(0, stop));
        if (!lf)
            break;
        buffer_ += "\r\n";
        atLineStart_ = true;
        utf8.remove_prefix(stop + 1);
        if (buffer_.size() >= kBlock)
            flush();
    }
    if (buffer_.size() >= kBlock)
        flush();
}

void RenderedText::finishLine()
{
    if (!atLineStart_)
        write("\n");
}

void RenderedText::pushPrefix(std::string prefix) { prefixes_.push_back(std::move(prefix)); }

void RenderedText::popPrefix()
{
    if (!prefixes_.empty())
        prefixes_.pop_back();
}

void RenderedText::flush()
{
    if (!buffer_.empty())
        sink_(buffer_);
    buffer_.clear();
}

}  // namespace mime
