// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/registry_path.h"

#include "platform/dbcs.h"

namespace platform {

std::vector<std::string> splitKeyPath(std::string_view path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // When no separator is left, end becomes path.size() and start moves past it, which ends the
    // loop. For "a\b", start runs 0, 2, 4.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            names.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string foldName(std::string_view name)
{
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        // A lead byte in last place has no trail byte; the extra step then just ends the loop.
        if (isLeadByte(c))
            ++i;  // keep the trail byte as it is
        else if (c >= 'A' && c <= 'Z')
            folded[i] = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

bool lessWithoutCase(std::string_view a, std::string_view b)
{
    // Names that differ only in ASCII case are equivalent here, so a sorted container using this
    // order keeps one of them.
    return foldName(a) < foldName(b);
}

}  // namespace platform
