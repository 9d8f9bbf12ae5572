#include "cli/text_writer.h"

#include "cli/fd_writer.h"

TextWriter::TextWriter(FdWriter& out, bool utf8, bool lfLineEnds) : out_(out), utf8_(utf8), lfLineEnds_(lfLineEnds)
{
    restart();
}

void TextWriter::restart()
{
    utf8Writer_.reset();
    lfWriter_.reset();
    if (utf8_)
        utf8Writer_.emplace(out_, lfLineEnds_);
    if (lfLineEnds_)
        lfWriter_.emplace(out_);
}

void TextWriter::write(const char* data, std::size_t size)
{
    if (utf8Writer_)
        utf8Writer_->write(data, size);
    else
        writeInOutputCode(data, size);
}

void TextWriter::writeInOutputCode(const char* data, std::size_t size)
{
    if (lfWriter_)
        lfWriter_->write(data, size);
    else
        out_.write(data, size);
}

void TextWriter::finish()
{
    if (utf8Writer_)
        utf8Writer_->finish();
    if (lfWriter_)
        lfWriter_->finish();
}
