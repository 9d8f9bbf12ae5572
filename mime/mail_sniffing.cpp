// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/mail_sniffing.h"

#include <array>
#include <fstream>
#include <strings.h>

namespace mime {
namespace {

// Decides from the first 64 KiB of a file whether it is a mail message. isMailMessageFile hands
// that much to looksLikeMailMessage, which goes line by line, remembers whether a known mail field
// came by and gives up at a line that fits no header block. The text may stop in mid-line, so an
// unfinished last line is judged more leniently.
constexpr std::size_t kLookedAt = 64 * 1024;
constexpr std::array<std::string_view, 6> kMailFields = {"From", "To", "Subject", "Date", "MIME-Version",
                                                         "Content-Type"};

bool fieldNameByte(char c) { return c > 0x20 && c < 0x7F && c != ':'; }

}  // namespace

bool looksLikeMailMessage(std::string_view start)
{
    bool mailField = false;
    bool first = true;
    std::size_t i = 0;
    while (i < start.size()) {
        std::size_t end = start.find('\n', i);
        const bool complete = end != std::string_view::npos;
        if (!complete)
            end = start.size();
        std::string_view line = start.substr(i, end - i);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        i = end + 1;
        if (line.empty())
            return complete && mailField;
        // Taken out before the colon test: in "From a Mon 10:00" the blanks before the colon would
        // fail as a field name.
        const bool mbox = first && line.substr(0, 5) == "From ";
        first = false;
        if (mbox || line[0] == ' ' || line[0] == '\t')
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            return !complete && mailField;  // a line cut at the end of what was read
        }
        for (std::size_t k = 0; k < colon; ++k)
            if (!fieldNameByte(line[k]))
                return false;
        // The lengths must match first, so "Topic" is not taken for "To".
        for (std::string_view field : kMailFields)
            if (colon == field.size() && ::strncasecmp(line.data(), field.data(), colon) == 0)
                mailField = true;
    }
    return mailField;  // the header block runs to the end of what was read
}

bool isMailMessageFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string start(kLookedAt, '\0');
    in.read(start.data(), static_cast<std::streamsize>(kLookedAt));
    // A short file leaves NULs behind what was read, which would be judged as text.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return looksLikeMailMessage(start);
}

}  // namespace mime
