#pragma once
// Decoded text on its way to the output, in the output code and with the
// line ends that the options ask for: Shift JIS as decoded, or UTF-8; CR LF
// as decoded, or LF.

#include "cli/line_ends.h"
#include "cli/utf8_writer.h"

#include <cstddef>
#include <optional>

class FdWriter;

class TextWriter {
public:
    TextWriter(FdWriter& out, bool utf8, bool lfLineEnds);

    // True when the bytes written are not the decoded bytes themselves.
    bool changesBytes() const { return utf8_ || lfLineEnds_; }

    // Decoded Shift JIS text.
    void write(const char* data, std::size_t size);
    // Text already in the output code (a mail decoded straight into
    // UTF-8): only its line ends change.
    void writeInOutputCode(const char* data, std::size_t size);
    // Writes what is held back at the very end (a lead byte, a CR).
    void finish();
    // As new, for an output that was cut back to where this text began.
    void restart();

private:
    FdWriter& out_;
    const bool utf8_;
    const bool lfLineEnds_;
    std::optional<Utf8Writer> utf8Writer_;
    std::optional<LfWriter> lfWriter_;
};
