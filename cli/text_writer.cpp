// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/text_writer.h"

#include "cli/fd_writer.h"

// Passes decoded text through the converters that the options call for and on to the FdWriter.
// write() takes Shift JIS, and writeInCode() takes text already converted. Both converters may
// hold back a last byte, so finish() must follow the last write.
TextWriter::TextWriter(FdWriter& out, bool utf8, bool lfLineEnds) : out_(out), utf8_(utf8), lfLineEnds_(lfLineEnds)
{
    startConverters();
}

void TextWriter::startConverters()
{
    utf8Writer_.reset();
    lfWriter_.reset();
    // With both options set both converters exist: this one changes line ends itself, while
    // lfWriter_ serves writeInCode(), which bypasses it.
    if (utf8_)
        utf8Writer_.emplace(out_, lfLineEnds_);
    if (lfLineEnds_)
        lfWriter_.emplace(out_);
}

bool TextWriter::write(const unsigned char* data, std::size_t size)
{
    if (utf8Writer_)
        utf8Writer_->write(reinterpret_cast<const char*>(data), size);
    else
        writeInCode(data, size);
    return true;  // a failure is kept by the FdWriter, for its flush to tell
}

bool TextWriter::writeInCode(const unsigned char* data, std::size_t size)
{
    if (lfWriter_)
        lfWriter_->write(reinterpret_cast<const char*>(data), size);
    else
        out_.write(data, size);
    return true;
}

std::optional<std::string> TextWriter::inCode(std::string_view shiftJis) const
{
    return utf8_ ? utf8OfShiftJis(shiftJis) : std::string(shiftJis);
}

void TextWriter::finish()
{
    if (utf8Writer_)
        utf8Writer_->finish();
    if (lfWriter_)
        lfWriter_->finish();
}

bool TextWriter::canRestart()
{
    start_ = out_.regularFileOffset();
    return start_ >= 0;
}

bool TextWriter::restart()
{
    // Held bytes go out before the cut, so that they are removed with the rest and none reaches
    // the new text.
    finish();
    if (start_ < 0 || !out_.truncateTo(start_))
        return false;
    startConverters();
    return true;
}
