// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The text of one part: its bytes (transfer encoding already undone) in the
// charset its label names, or in the charset that detection finds when the
// label is missing, unknown or contradicted by the first bytes of the part.
// Line ends come out as LF alone. note() tells, in the reader's words, when
// the label was not followed, or when characters that iconv gave for it
// were no text and were replaced. The text comes out in UTF-8, or in Shift
// JIS as the renderer writes that UTF-8 (see shift_jis_encoder.h); its line
// ends as LF, or as they came for a writer that takes them so
// (RenderedText::writeLines).

#include "mime/charset_names.h"
#include "mime/rendered_text.h"
#include "mime/text_decoder.h"

#include <memory>
#include <string>
#include <string_view>

namespace mime {

class IconvDecoder;

class PartTextDecoder {
public:
    enum class LineEnds { LineFeeds, AsTheyCame };
    explicit PartTextDecoder(std::string label, OutputCode code = OutputCode::Utf8,
                             LineEnds lineEnds = LineEnds::LineFeeds);

    // Appends the text in the output code.
    void decode(std::string_view bytes, bool atEnd, std::string& text);
    std::string note() const;
    Charset charset() const { return chosen_; }

    // How many bytes are looked at before the charset is settled.
    static constexpr std::size_t kSampleSize = 64 * 1024;

private:
    void choose(std::string_view sample);
    void decodeSettled(std::string_view bytes, bool atEnd, std::string& text);

    std::string label_;
    OutputCode code_;
    LineEnds lineEnds_;
    Charset labelled_;
    Charset chosen_ = Charset::None;
    std::unique_ptr<TextDecoder> decoder_;
    const IconvDecoder* iconv_ = nullptr;  // decoder_, when the label went to iconv
    std::string sample_;
    std::string note_;
    bool lastWasCR_ = false;
};

std::unique_ptr<TextDecoder> makeDecoder(Charset charset);

}  // namespace mime
