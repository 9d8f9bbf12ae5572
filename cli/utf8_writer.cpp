#include "cli/utf8_writer.h"

#include "decoder/byte_io.h"

#include <cerrno>

namespace {
constexpr unsigned char kReplacement[] = {0xEF, 0xBF, 0xBD};
}

Utf8Writer::Utf8Writer(OutputFile& out) : out_(out), converter_(iconv_open("UTF-8", "CP932")) {}

Utf8Writer::~Utf8Writer()
{
    if (converter_ != reinterpret_cast<iconv_t>(-1))
        iconv_close(converter_);
}

void Utf8Writer::write(const char* data, std::size_t size)
{
    pending_.append(data, size);
    if (pending_.size() >= 64 * 1024)
        convert(false);
}

void Utf8Writer::finish() { convert(true); }

void Utf8Writer::convert(bool atEnd)
{
    char buffer[16 * 1024];
    char* in = pending_.data();
    std::size_t inLeft = pending_.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter_, &in, &inLeft, &outPtr, &outLeft);
        out_.write(reinterpret_cast<const byte*>(buffer), sizeof buffer - outLeft);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        if (errno == EINVAL && !atEnd)
            break;  // a lead byte whose trail byte comes with the next write
        out_.write(kReplacement, sizeof kReplacement);
        ++in;
        --inLeft;
    }
    pending_.erase(0, pending_.size() - inLeft);
}
