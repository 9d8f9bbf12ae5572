#include "decoder/text_lines.h"

#include "decoder/byte_io.h"
#include "decoder/tdecoder.h"

#include <cstring>

namespace {

// Hands on the line that ends at `cr`, joined to what an earlier buffer held of it.
void deliver(std::string& pending, const byte* begin, const byte* cr, const std::function<void(std::string_view)>& line)
{
    const std::string_view text(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(cr - begin));
    if (pending.empty()) {
        line(text);
        return;
    }
    pending.append(text);
    line(pending);
    pending.clear();
}

}  // namespace

bool forEachTextLine(const std::string& path, const std::function<void(std::string_view)>& line)
{
    InputFile in;
    if (!in.open(path, true))
        return false;
    std::string pending;  // a line that runs over the end of a buffer
    for (;;) {
        const std::size_t available = in.ensure(2);
        if (in.failed())
            return false;
        const byte* p = in.position();
        const byte* end = in.limit();
        if (available < 2) {
            pending.append(reinterpret_cast<const char*>(p), available);
            if (!pending.empty())
                line(pending);
            return true;
        }
        const byte* stop = end - 1;  // CR LF needs its LF in the buffer too
        while (p < stop) {
            const auto* cr = static_cast<const byte*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
            if (!cr) {
                pending.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(stop - p));
                p = stop;
            } else if (cr[1] != '\n') {
                pending.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(cr + 1 - p));
                p = cr + 1;
            } else {
                deliver(pending, p, cr, line);
                p = cr + 2;
            }
        }
        in.moveTo(p);
    }
}

bool convertTextLines(TDecoder& decoder, const std::string& path, const std::function<void(std::string_view)>& sink)
{
    std::string converted;
    return forEachTextLine(path, [&](std::string_view text) {
        decoder.ConvertString(text, converted);
        converted += "\r\n";
        sink(converted);
    });
}
