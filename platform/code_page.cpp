// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/code_page.h"

#include "platform/code_page_932.h"

namespace platform {

// Converts between QString and code page 932 by way of the cp932 functions, escaping bytes that
// start no character on the way in and writing "?" for characters without a code on the way out.
// toCodePageExactly() also decodes the code it found and compares.
QString fromCodePage(std::string_view bytes)
{
    const std::u16string text = cp932::toUtf16(bytes, cp932::Invalid::Escape);
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string toCodePage(const QString& text)
{
    return cp932::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())),
                            "?");
}

bool toCodePageExactly(char32_t character, std::string& bytes)
{
    unsigned char code[2];
    const int length = cp932::encode(character, code);
    if (length == 0)
        return false;
    bytes.assign(reinterpret_cast<const char*>(code), static_cast<std::size_t>(length));
    // U+00A5 encodes to 0x5C, which decodes to U+005C, so the comparison below refuses it.
    const char16_t back = length == 1 ? cp932::singleByte(code[0]) : cp932::doubleByte(code[0], code[1]);
    if (back == character)
        return true;
    // An escaped byte comes back as its escape.
    return back == cp932::kNoCharacter && character == cp932::escapeOf(code[0]);
}

}  // namespace platform
