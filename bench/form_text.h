// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Generated web-form submissions as they arrive in a quoted-printable mail
// body: name=value fields joined by "&", "+" for blanks, Japanese as percent
// escapes of its bytes in the chosen code, an equals sign now and then
// written "=3D", and a soft line break "=" CR LF wherever a line would grow
// past 76 bytes (also in the middle of a percent escape, as a
// quoted-printable encoder knows nothing of them). Each submission ends with
// CR LF.

#include "bench/jis_characters.h"
#include "bench/seeded_random.h"

#include <cstdint>
#include <string>

class FormText {
public:
    FormText(std::uint64_t seed, JapaneseCode code);

    // Appends one whole submission and its line end.
    void appendSubmission(std::string& out);

private:
    void appendField(std::string& out, unsigned index);
    void appendJapanese(std::string& out, unsigned characters);
    void appendEscaped(std::string& out, const std::string& bytes);
    void appendPiece(std::string& out, const char* piece, std::size_t length);
    void appendByte(std::string& out, char c) { appendPiece(out, &c, 1); }

    SeededRandom random_;
    JapaneseCode code_;
    std::size_t column_ = 0;
};
