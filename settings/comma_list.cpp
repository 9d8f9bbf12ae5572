// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "settings/comma_list.h"

#include "platform/dbcs.h"

namespace {

constexpr std::size_t kCountedBytes = 4095;

bool isBlank(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// A lead byte that is the last byte, for instance after the cut at 4095 bytes, counts as a single
// byte, so a step of two cannot pass the end.
bool startsDoubleByte(std::string_view text, std::size_t i)
{
    return platform::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
}

std::size_t skipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Reads the quoted item whose opening quote is at `i`; returns the position
// after its closing quote (or the end of the text).
std::size_t readQuotedItem(std::string_view text, std::size_t i, std::string& item)
{
    for (++i; i < text.size();) {
        if (startsDoubleByte(text, i)) {
            item.append(text.substr(i, 2));
            i += 2;
        } else if (text[i] != '"') {
            item += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
        } else {
            return i + 1;
        }
    }
    return i;
}

std::size_t readPlainItem(std::string_view text, std::size_t i, std::string& item)
{
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i]) && text[i] != ',')
        i += startsDoubleByte(text, i) ? 2 : 1;
    item.assign(text.substr(start, i - start));
    return i;
}

std::size_t readItem(std::string_view text, std::size_t i, std::string& item)
{
    if (i < text.size() && text[i] == '"')
        return readQuotedItem(text, i, item);
    return readPlainItem(text, i, item);
}

}  // namespace

std::vector<std::string> splitCommaList(std::string_view text)
{
    text = text.substr(0, kCountedBytes);
    text = text.substr(0, text.find('\0'));

    std::vector<std::string> items;
    std::size_t i = skipBlanks(text, 0);
    if (i == text.size())
        return items;
    // Each pass makes progress: an empty plain item stops at a comma, which is then consumed, or
    // at the end, which returns. In "a," the comma moves i to the end, and one more pass adds the
    // empty item.
    for (;;) {
        std::string item;
        i = skipBlanks(text, readItem(text, i, item));
        items.push_back(std::move(item));
        if (i == text.size())
            return items;
        if (text[i] == ',')
            i = skipBlanks(text, i + 1);  // an item follows, even at the end
    }
}
