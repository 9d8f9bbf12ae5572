/*
 * Builds the whole message first, then writes it in one call and flushes.
 */
#include "decoder/decoder_messages.h"

#include <cstdio>

void writeMessageToStandardError(const std::string& text, const std::string& caption, unsigned /*flags*/)
{
    std::string line = caption + ": ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF becomes one space; a lone CR or LF is kept.
        if (text.compare(i, 2, "\r\n") == 0) {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
