// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/form_text.h"

#include "bench/ascii_words.h"
#include "bench/jis_characters.h"

#include <array>

namespace {

// Writes random form submissions as quoted-printable text. appendSubmission strings fields
// together, appendField chooses a value to suit the field's name, and all field text ends up in
// appendPiece, which alone inserts soft breaks. It relies on column_, the length of the current
// output line, so text added to the output by another way must set column_ right itself.
constexpr std::size_t kMaxLine = 76;  // counting the "=" of a soft break

constexpr std::array<const char*, 10> kFieldNames = {
    "name", "kana", "email", "zip", "address", "tel", "age", "subject", "message", "agree",
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

FormText::FormText(std::uint64_t seed, JapaneseCode code) : random_(seed), code_(code) {}

void FormText::appendSubmission(std::string& out)
{
    // Fields are taken from the front of the table, so the first four occur in every submission
    // and the later ones less and less often.
    const unsigned fields = random_.between(4, static_cast<unsigned>(kFieldNames.size()));
    for (unsigned i = 0; i < fields; ++i) {
        if (i > 0)
            appendByte(out, '&');
        appendField(out, i);
    }
    out += "\r\n";
    column_ = 0;
}

void FormText::appendField(std::string& out, unsigned index)
{
    const std::string name = kFieldNames[index];
    appendPiece(out, name.data(), name.size());
    if (random_.percent(20))
        appendPiece(out, "=3D", 3);
    else
        appendByte(out, '=');

    if (name == "email") {
        std::string user;
        appendAsciiWord(user, random_);
        appendPiece(out, user.data(), user.size());
        appendPiece(out, "%40example.jp", 13);
    } else if (name == "zip" || name == "tel" || name == "age") {
        const std::string digits = std::to_string(random_.below(100000000));
        appendPiece(out, digits.data(), digits.size());
    } else if (name == "message") {
        // A longer text: Japanese sentences with some ASCII words in between.
        const unsigned parts = random_.between(2, 12);
        for (unsigned i = 0; i < parts; ++i) {
            if (random_.percent(25)) {
                std::string word;
                appendAsciiWord(word, random_);
                appendPiece(out, word.data(), word.size());
                appendByte(out, '+');
            } else {
                appendJapanese(out, random_.between(5, 40));
            }
        }
    } else {
        appendJapanese(out, random_.between(2, 16));
    }
}

void FormText::appendJapanese(std::string& out, unsigned characters)
{
    std::string bytes;
    // The escape sequences are percent-escaped along with the characters, so each run opens and
    // closes its own JIS segment.
    if (code_ == JapaneseCode::Jis)
        bytes += "\x1B$B";
    for (unsigned i = 0; i < characters; ++i)
        appendCharacter(bytes, pickJisCharacter(random_), code_);
    if (code_ == JapaneseCode::Jis)
        bytes += "\x1B(B";
    appendEscaped(out, bytes);
}

void FormText::appendEscaped(std::string& out, const std::string& bytes)
{
    for (const char c : bytes) {
        // Without the unsigned type a byte from 0x80 up could be negative, and b >> 4 would index
        // outside the digits.
        const auto b = static_cast<unsigned char>(c);
        appendByte(out, '%');
        appendByte(out, kHexDigits[b >> 4]);
        appendByte(out, kHexDigits[b & 0x0F]);
    }
}

void FormText::appendPiece(std::string& out, const char* piece, std::size_t length)
{
    // The extra 1 keeps room for the "=" of a later break. At column 74 a single byte still fits
    // (74 + 1 + 1 = 76); at column 75 the break comes first, and its "=" is the 76th byte.
    if (column_ + length + 1 > kMaxLine) {
        out += "=\r\n";
        column_ = 0;
    }
    out.append(piece, length);
    column_ += length;
}
