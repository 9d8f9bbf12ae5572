// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/part_text_decoder.h"

#include "mime/charset_detection.h"
#include "mime/cp932_decoder.h"
#include "mime/euc_jp_decoder.h"
#include "mime/iconv_decoder.h"
#include "mime/iso2022jp_decoder.h"
#include "mime/utf8_decoder.h"

#include <cstring>

namespace mime {
namespace {

// Turns CR LF and lone CR into LF in `text` from `from` on, in place;
// `lastWasCR` carries a CR at the end of one piece over to the next.
void useLineFeeds(std::string& text, std::size_t from, bool& lastWasCR)
{
    // A piece that gave no text leaves the carried CR standing, since its LF may still come.
    if (from == text.size())
        return;
    if (lastWasCR && text[from] == '\n')
        text.erase(from, 1);
    lastWasCR = false;
    char* cr = static_cast<char*>(std::memchr(text.data() + from, '\r', text.size() - from));
    if (!cr)
        return;
    // Writing never overtakes reading, as CR LF shrinks and a lone CR keeps its length: CR CR LF
    // becomes two LFs.
    char* o = cr;
    const char* end = text.data() + text.size();
    for (const char* p = cr; p;) {
        // p is at a CR: it becomes LF, and an LF right after it goes.
        *o++ = '\n';
        ++p;
        if (p == end) {
            lastWasCR = true;
            break;
        }
        if (*p == '\n')
            ++p;
        const char* next = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        const char* stop = next ? next : end;
        std::memmove(o, p, static_cast<std::size_t>(stop - p));
        o += stop - p;
        p = next;
    }
    text.resize(static_cast<std::size_t>(o - text.data()));
}

}  // namespace

std::unique_ptr<TextDecoder> makeDecoder(Charset charset)
{
    switch (charset) {
    case Charset::ShiftJis: return std::make_unique<Cp932Decoder>();
    case Charset::EucJp: return std::make_unique<EucJpDecoder>();
    case Charset::Utf8: return std::make_unique<Utf8Decoder>();
    default: return std::make_unique<Iso2022JpDecoder>();  // ASCII too: it passes ASCII as it is
    }
}

PartTextDecoder::PartTextDecoder(std::string label, OutputCode code, LineEnds lineEnds)
    : label_(std::move(label)), code_(code), lineEnds_(lineEnds), labelled_(charsetOfLabel(label_))
{
}

void PartTextDecoder::choose(std::string_view sample)
{
    if (labelled_ == Charset::Other) {
        auto iconvDecoder = std::make_unique<IconvDecoder>();
        if (iconvDecoder->open(label_)) {
            chosen_ = Charset::Other;
            iconv_ = iconvDecoder.get();
            decoder_ = std::move(iconvDecoder);
            return;
        }
    }
    if (labelled_ != Charset::Other && !contradicts(labelled_, sample)) {
        chosen_ = labelled_;
    } else {
        chosen_ = detectCharset(sample);
        if (labelled_ == Charset::Other)
            note_ = "文字コード \"" + shownOnOneLine(label_) + "\" は不明のため、" + charsetName(chosen_) + " として表示しています";
        else if (labelled_ != Charset::None && chosen_ != labelled_ &&
                 !(labelled_ == Charset::Iso2022Jp && chosen_ == Charset::Ascii))
            note_ = std::string("文字コード ") + charsetName(labelled_) + " と内容が合わないため、" +
                    charsetName(chosen_) + " として表示しています";
    }
    decoder_ = makeDecoder(chosen_);
}

std::string PartTextDecoder::note() const
{
    if (iconv_ && iconv_->replaced() > 0)
        return "文字コード \"" + shownOnOneLine(label_) + "\" と内容が合わない文字 " + std::to_string(iconv_->replaced()) +
               " 個を置き換えました";
    return note_;
}

void PartTextDecoder::decode(std::string_view bytes, bool atEnd, std::string& text)
{
    if (decoder_) {
        decodeSettled(bytes, atEnd, text);
        return;
    }
    if (sample_.size() + bytes.size() < kSampleSize && !atEnd) {
        sample_.append(bytes);
        return;
    }
    if (sample_.empty()) {
        choose(bytes);
        decodeSettled(bytes, atEnd, text);
        return;
    }
    sample_.append(bytes);
    choose(sample_);
    decodeSettled(sample_, atEnd, text);
    std::string().swap(sample_);
}

void PartTextDecoder::decodeSettled(std::string_view bytes, bool atEnd, std::string& text)
{
    const std::size_t from = text.size();
    // CR and LF are the same bytes in both codes and never part of a
    // double-byte character, so line ends are done after either.
    if (code_ == OutputCode::ShiftJis)
        decoder_->decodeShiftJis(bytes, atEnd, text);
    else
        decoder_->decode(bytes, atEnd, text);
    if (lineEnds_ == LineEnds::LineFeeds)
        useLineFeeds(text, from, lastWasCR_);
}

}  // namespace mime
