// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The header lines of a message two ways: as HeaderBlocks follows them line
// by line, and as GMime's parser reads them (the offsets of the fields that
// its header callback reports). For the checks that the two agree: every
// field GMime reads starts on a line taken for a header line, and every
// line taken for one that opens a field is one that GMime reads.
//
// A line opens a field for GMime when it is not folded and has a name of
// bytes above the blank, save ':' and DEL (the name may be empty, but not
// for a block's first field), blanks, then ':'. Other lines of a header
// block it steps over; the first field of a block is reported at the
// block's first line even when lines that open none come before it.

#include "mime/header_blocks.h"
#include "mime/header_text.h"
#include "mime/mime_render.h"

#include <gmime/gmime.h>

#include <set>
#include <string>
#include <string_view>

struct TakenHeaderLines {
    std::set<long long> all;     // the starts of the lines taken for header lines
    std::set<long long> fields;  // where GMime reports the fields that they open
};

inline bool opensField(std::string_view line, bool firstOfBlock)
{
    if (line.empty() || line[0] == ' ' || line[0] == '\t')
        return false;  // a folded line
    std::size_t i = 0;
    while (i < line.size() && line[i] != ':' && static_cast<unsigned char>(line[i]) > 0x20 && line[i] != 0x7F)
        ++i;
    if (i == 0 && firstOfBlock)
        return false;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return i < line.size() && line[i] == ':';
}

inline TakenHeaderLines takenHeaderLines(std::string_view message)
{
    TakenHeaderLines lines;
    mime::HeaderBlocks blocks;
    long long blockStart = -1;  // the block's first line
    bool fieldSeen = false;     // in the block
    for (std::size_t start = 0; start < message.size();) {
        const std::size_t lf = message.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? message.size() : lf;
        const std::string_view line = message.substr(start, end - start);
        const std::string_view head = line.substr(0, mime::HeaderBlocks::kHead);
        const auto length = static_cast<long long>(line.size());
        if (blocks.headerLine(head, length)) {
            lines.all.insert(static_cast<long long>(start));
            if (blockStart < 0)
                blockStart = static_cast<long long>(start);
            if (opensField(line, !fieldSeen)) {
                lines.fields.insert(fieldSeen ? static_cast<long long>(start) : blockStart);
                fieldSeen = true;
            }
        } else {
            blockStart = -1;
            fieldSeen = false;
        }
        blocks.advance(head, length, true);
        start = end + 1;
    }
    return lines;
}

inline void collectFieldOffset(GMimeParser*, const char*, const char*, gint64 offset, gpointer offsets)
{
    static_cast<std::set<long long>*>(offsets)->insert(offset);
}

// The offsets of the fields GMime reads; `parsed`: false when it cannot
// parse the message at all.
inline std::set<long long> fieldsThatGMimeReads(std::string_view message, bool& parsed)
{
    mime::initialiseGMime();
    std::set<long long> offsets;
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(message.data(), message.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    g_mime_parser_set_header_regex(parser, ".*", collectFieldOffset, &offsets);
    GMimeParserOptions* options = mime::newParserOptions();
    GMimeMessage* constructed = g_mime_parser_construct_message(parser, options);
    parsed = constructed != nullptr;
    if (constructed)
        g_object_unref(constructed);
    g_mime_parser_options_free(options);
    g_object_unref(parser);
    return offsets;
}
