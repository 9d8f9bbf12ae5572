// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Decoded text on its way to the output, in the output code and with the
// line ends that the options ask for: Shift JIS as decoded, or UTF-8; CR LF
// as decoded, or LF. It is the decoder's target wherever those change the
// bytes; the decoder may then hand it a 7-bit mail in UTF-8 already.

#include "cli/line_ends.h"
#include "cli/utf8_writer.h"
#include "decoder/output_target.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <sys/types.h>

class FdWriter;

class TextWriter final : public OutputTarget {
public:
    TextWriter(FdWriter& out, bool utf8, bool lfLineEnds);

    // True when the bytes written are not the decoded bytes themselves.
    bool changesBytes() const { return utf8_ || lfLineEnds_; }

    // Decoded Shift JIS text.
    void write(std::string_view text) { write(reinterpret_cast<const unsigned char*>(text.data()), text.size()); }
    bool write(const unsigned char* data, std::size_t size) override;
    // Writes what is held back at the very end (a lead byte, a CR).
    void finish();

    TextCode code() const override { return utf8_ ? TextCode::Utf8 : TextCode::ShiftJis; }
    // Text already in the output code: only its line ends change.
    bool writeInCode(const unsigned char* data, std::size_t size) override;
    std::optional<std::string> inCode(std::string_view shiftJis) const override;

    // A regular file can be cut back to where this text began: the place is
    // taken when this is asked, before the text is written.
    bool canRestart() override;
    bool restart() override;

private:
    void startConverters();

    FdWriter& out_;
    const bool utf8_;
    const bool lfLineEnds_;
    std::optional<Utf8Writer> utf8Writer_;
    std::optional<LfWriter> lfWriter_;
    off_t start_ = -1;  // where the text began, once canRestart() has said yes
};
