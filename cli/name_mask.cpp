// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/name_mask.h"

#include <algorithm>
#include <fnmatch.h>
#include <locale.h>

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text that is empty or all blanks ends here, because substr throws for a start of npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Only "*" and "?" stay wildcards.
std::string fnmatchPattern(const std::string& pattern)
{
    std::string escaped;
    for (const char c : pattern) {
        // fnmatch would read a bracket as the start of a character set and a backslash as an
        // escape, so "[a]*" is stored as "\[a\]*".
        if (c == '[' || c == ']' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Case-folding in a UTF-8 locale for this thread only, made once.
locale_t utf8Locale()
{
    static const locale_t utf8 = [] {
        locale_t l = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        // Where the system has no C.UTF-8 locale, the plain C locale takes its place.
        return l ? l : ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return utf8;
}

locale_t byteLocale()
{
    static const locale_t bytes = ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    return bytes;
}

// fnmatch in the locale `l`: 0 match, FNM_NOMATCH, or another value for a
// name it cannot read in that locale.
int matchIn(locale_t l, const std::string& pattern, const std::string& name)
{
    // uselocale changes the calling thread alone, and the locale found here is put back before the
    // result is returned.
    const locale_t previous = ::uselocale(l);
    const int result = ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD);
    ::uselocale(previous);
    return result;
}

}  // namespace

NameMask::NameMask(const std::string& mask)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = mask.find(';', start);
        const std::string pattern =
            trimmed(mask.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
        // The pattern is stored below as well, so that "*;.*" still takes hidden names through the
        // list.
        if (pattern == "*.*" || pattern == "*")
            matchesEverything_ = true;
        if (!pattern.empty())
            patterns_.push_back(fnmatchPattern(pattern));
        if (semicolon == std::string::npos)
            break;
        start = semicolon + 1;
    }
    // A mask such as "" or " ; " leaves no pattern at all.
    if (patterns_.empty())
        matchesEverything_ = true;
}

bool NameMask::matches(const std::string& name) const
{
    const bool hidden = !name.empty() && name[0] == '.';
    if (matchesEverything_ && !hidden)
        return true;
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& pattern) {
        // Empty patterns are never stored, so there is always a first character to look at.
        if (hidden && pattern[0] != '.')
            return false;
        const int result = matchIn(utf8Locale(), pattern, name);
        // Both values are real answers; another one means the name could not be read as UTF-8, and
        // the byte locale decides.
        if (result == 0 || result == FNM_NOMATCH)
            return result == 0;
        return matchIn(byteLocale(), pattern, name) == 0;
    });
}
