// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Fuzz target for the MIME path: the input bytes are a mail message,
// rendered in both output codes.
//
// What must hold for every message:
//  - the rendering ends (no crash, no hang) whatever the structure;
//  - the UTF-8 rendering is valid UTF-8;
//  - every line ends in CR LF (the last one too) and a CR or LF stands
//    nowhere else;
//  - both renderings have the same number of lines;
//  - the Shift JIS rendering is the UTF-8 one encoded (appendShiftJis),
//    whichever way each part took to it;
//  - the message read from a file (through the buffered file stream that
//    the programs use) renders exactly as the same bytes in memory;
//  - the lines that the input guard counts as header lines (HeaderBlocks)
//    are those GMime's parser reads as header fields: none it reads is
//    left uncounted, and no other line is counted as one that opens a field.

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "mime/mail_sniffing.h"
#include "mime/mime_render.h"
#include "mime/shift_jis_encoder.h"
#include "mime/utf8_decoder.h"
#include "tests/support/gmime_header_lines.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

void checkLineEnds(std::string_view text, const char* code)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            require(i > 0 && text[i - 1] == '\r', std::string(code) + " rendering: LF without CR");
        if (text[i] == '\r')
            require(i + 1 < text.size() && text[i + 1] == '\n', std::string(code) + " rendering: CR without LF");
    }
}

void checkHeaderLines(std::string_view message)
{
    const TakenHeaderLines taken = takenHeaderLines(message);
    bool parsed = false;
    const std::set<long long> read = fieldsThatGMimeReads(message, parsed);
    for (long long offset : read)
        require(taken.all.count(offset) == 1, "GMime reads a field at " + std::to_string(offset) + " not counted");
    if (!parsed)
        return;
    for (long long offset : taken.fields)
        require(read.count(offset) == 1, "a line counted as a field at " + std::to_string(offset) + " GMime does not read");
}

std::size_t countOf(std::string_view text, char c) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), c)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    mime::looksLikeMailMessage(message);
    const std::string utf8 = mime::renderMessageBytes(message, mime::OutputCode::Utf8);
    const std::string sjis = mime::renderMessageBytes(message, mime::OutputCode::ShiftJis);
    require(utf8.empty() || utf8.ends_with("\r\n"), "the UTF-8 rendering does not end its last line");
    require(sjis.empty() || sjis.ends_with("\r\n"), "the Shift JIS rendering does not end its last line");
    require(mime::validUtf8(utf8), "UTF-8 rendering is not valid UTF-8: " + hexOf(utf8));
    checkLineEnds(utf8, "UTF-8");
    checkLineEnds(sjis, "Shift JIS");
    require(countOf(utf8, '\n') == countOf(sjis, '\n'), "the two renderings have different numbers of lines");
    require(utf8.empty() == sjis.empty(), "one rendering is empty, the other not");
    std::string encoded;
    mime::appendShiftJis(utf8, encoded);
    require(sjis == encoded, "the Shift JIS rendering is not the UTF-8 one encoded: " + hexOf(sjis));

    checkHeaderLines(message);

    static const std::string file = ScratchFolder::instance().path("message.eml");
    writeWholeFile(file, std::string(message), 0600);
    std::string fromFile, error;
    require(mime::renderMessageFile(file, mime::OutputCode::ShiftJis,
                                    [&](std::string_view bytes) { fromFile.append(bytes); }, error),
            "the message file could not be read: " + error);
    require(fromFile == sjis, "the file renders unlike the same bytes in memory: " + hexOf(fromFile));
    return 0;
}
