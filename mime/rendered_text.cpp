// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/rendered_text.h"

#include "decoder/simd/text_kernels.h"
#include "mime/shift_jis_encoder.h"

#include <cstring>
#include <utility>

namespace mime {
namespace {

// Collects rendered text in a buffer and hands it to the sink in blocks, with the chosen line end
// and the open prefixes at the start of each line. write() converts UTF-8 to the output code where
// needed and goes on to writeEncoded(); writeLines() takes bytes already in that code, with mixed
// line ends. Both paths share atLineStart_, which decides whether prefixes are due. afterCR_ joins
// a CR that ends one writeLines() call to an LF that starts the next.
constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

RenderedText::RenderedText(OutputCode code, Sink sink, LineEnd lineEnd)
    : code_(code), sink_(std::move(sink)), lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n")
{
}

// Whatever the sink refers to must outlive this object, as the rest of the buffer goes out here.
RenderedText::~RenderedText() { flush(); }

void RenderedText::encode(std::string_view utf8, std::string& out) const
{
    if (code_ == OutputCode::Utf8)
        out.append(utf8);
    else
        appendShiftJis(utf8, out);
}

void RenderedText::write(std::string_view utf8)
{
    if (code_ == OutputCode::Utf8 || utf8.empty()) {
        writeEncoded(utf8);
        return;
    }
    // The whole piece at once: a line end is LF in both codes and never
    // part of a double-byte character.
    converted_.clear();
    appendShiftJis(utf8, converted_);
    writeEncoded(converted_);
}

void RenderedText::writeEncoded(std::string_view bytes)
{
    if (bytes.empty())
        return;
    afterCR_ = false;
    const bool endsLine = bytes.back() == '\n';
    while (!bytes.empty()) {
        // Prefixes wait for the next line's first bytes, so a popPrefix() between two lines still
        // counts for the second.
        if (atLineStart_ && !prefixes_.empty()) {
            for (const std::string& prefix : prefixes_)
                encode(prefix, buffer_);
        }
        atLineStart_ = false;
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        if (!lf) {
            buffer_.append(bytes);
            break;
        }
        const auto stop = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
        buffer_.append(bytes.data(), stop);
        buffer_ += lineEnd_;
        atLineStart_ = true;
        bytes.remove_prefix(stop + 1);
    }
    atLineStart_ = endsLine;
    if (buffer_.size() >= kBlock)
        flush();
}

void RenderedText::writeLines(std::string_view bytes)
{
    if (bytes.empty())
        return;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // This LF belongs to a line end already written; the flag is cleared whether or not an LF
    // comes.
    if (std::exchange(afterCR_, false) && *p == '\n')
        ++p;
    else if (prefixes_.empty() && bytes.size() >= kBlock && endsLinesAsWritten(p, end)) {
        // Lines as they are to be written, and enough of them to hand over
        // without copying.
        flush();
        // The flush before this keeps the order, as buffered bytes are older than these.
        sink_(bytes);
        atLineStart_ = bytes.back() == '\n';
        return;
    }
    while (p < end) {
        if (atLineStart_) {
            for (const std::string& prefix : prefixes_)
                encode(prefix, buffer_);
            atLineStart_ = false;
        }
        const char* stop = simd::lineEndAt(p, end);
        buffer_.append(p, static_cast<std::size_t>(stop - p));
        if (stop == end)
            break;
        buffer_ += lineEnd_;
        atLineStart_ = true;
        p = stop + 1;
        // "a\r\nb" gives one line end, as p passes both bytes; when the CR is last, the next call
        // has to look for the LF.
        if (*stop == '\r') {
            if (p == end)
                afterCR_ = true;
            else if (*p == '\n')
                ++p;
        }
    }
    if (buffer_.size() >= kBlock)
        flush();
}

bool RenderedText::endsLinesAsWritten(const char* p, const char* end) const
{
    if (lineEnd_.size() == 2)
        return simd::onlyCrLf(p, end);
    return !std::memchr(p, '\r', static_cast<std::size_t>(end - p));
}

void RenderedText::finishLine()
{
    // With the CR forgotten, an LF at the start of the next writeLines() is a line end of its own.
    afterCR_ = false;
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
