// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// ISO-2022-JP and the parts of its -1, -2 and -3 relatives that Japanese mail
// uses, to UTF-8:
//   ESC ( B, ESC ( J, ESC ( H     ASCII (JIS X 0201 Roman is taken as ASCII,
//                                 as Japanese mail software does)
//   ESC ( I, SO ... SI            JIS X 0201 half-width katakana
//   ESC $ B, ESC $ @,             JIS X 0208 by the decoder's arithmetic and
//   ESC $ ( Q, ESC $ ( O          code page 932 (NEC row 13, IBM rows)
//   ESC $ ( D                     JIS X 0212
//   any other designation         its characters become U+FFFD
// Line ends and other control bytes pass in every state, which stays as it
// was. Bytes with the high bit set are not ISO-2022-JP: `EightBit` says what
// they are (UTF-8 that has been decoded already, in header text, or code
// page 932 in a part's body).

#include "mime/text_decoder.h"

#include <vector>

namespace mime {

class Iso2022JpDecoder : public TextDecoder {
public:
    enum class EightBit { Utf8, Cp932 };
    explicit Iso2022JpDecoder(EightBit eightBit = EightBit::Cp932) : eightBit_(eightBit) {}

    void decode(std::string_view bytes, bool atEnd, std::string& utf8) override;
    // ASCII and JIS X 0208 go straight to Shift JIS, by a table of what the
    // way through UTF-8 gives (and the decoder's arithmetic where that is
    // the same); the rest still takes that way.
    void decodeShiftJis(std::string_view bytes, bool atEnd, std::string& sjis) override;

private:
    enum class State { Ascii, Katakana, Jis0208, Jis0212, Unknown94x94, Unknown94 };
    class Output;

    // Decodes from `p` and returns how many bytes were used; a sequence cut
    // at the end is left unless atEnd.
    std::size_t run(std::string_view bytes, bool atEnd, Output& out);
    // The length of the escape sequence at the start of `s` (0: cut off
    // before its end), applying it.
    std::size_t escape(std::string_view s, bool atEnd, std::string& utf8);
    std::size_t eightBitRun(std::string_view s, bool atEnd, std::string& utf8);
    // From `i` on, while the bytes are ASCII in ASCII state, JIS X 0208
    // pairs in that state and whole escapes between the two, writes their
    // text in the output code straight to `text` (a chunk at a time through
    // direct_); returns where it stopped, at anything else.
    std::size_t directRun(std::string_view s, std::size_t i, bool shiftJis, std::string& text);

    EightBit eightBit_;
    State state_ = State::Ascii;
    bool shiftedOut_ = false;  // SO seen: kana until SI
    std::string pending_;
    std::string viaUtf8_;  // characters on their way to Shift JIS through UTF-8
    std::vector<char> direct_;  // directRun's output, a chunk at a time
};

}  // namespace mime
