// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/iso2022jp_decoder.h"

#include "mime/direct_text.h"
#include "mime/jis_characters.h"
#include "platform/code_page_932.h"

#include <algorithm>
#include <cstring>

namespace mime {
namespace {

constexpr unsigned char kEsc = 0x1B, kShiftOut = 0x0E, kShiftIn = 0x0F;

// Blank (0x20) and DEL (0x7F) fall outside the range, so run() passes them through like controls,
// even in a two-byte state.
bool graphic(unsigned char b) { return b >= 0x21 && b <= 0x7E; }

// Input bytes per putDirectText call; it caps direct_ at 3 * 16384 + 16 = 49168 bytes however long
// the input is.
constexpr std::size_t kDirectChunk = 16 * 1024;

}  // namespace

// Where run() writes. For UTF-8 everything goes straight to the text. For
// Shift JIS, ASCII and runs of JIS X 0208 pairs are written directly and
// every other character is gathered in UTF-8, then encoded as the renderer
// encodes UTF-8: before the next direct text, and by settle() at the end.
class Iso2022JpDecoder::Output {
public:
    // A null `viaUtf8` selects UTF-8 output. Both strings are held by reference or pointer and
    // must outlive the object.
    Output(std::string& text, std::string* viaUtf8) : text_(text), viaUtf8_(viaUtf8) {}

    // Does not settle, so characters appended one after another gather and are encoded together.
    std::string& utf8() { return viaUtf8_ ? *viaUtf8_ : text_; }
    bool shiftJis() const { return viaUtf8_ != nullptr; }
    // The text in the output code, for writing straight to it.
    std::string& direct()
    {
        // Gathered characters precede whatever the caller writes next; without settling first they
        // would come out after it.
        settle();
        return text_;
    }
    void ascii(const char* p, std::size_t n)
    {
        settle();
        text_.append(p, n);
    }
    // appendJis0208Run, in the output code.
    std::size_t jis0208Run(std::string_view s)
    {
        settle();
        return viaUtf8_ ? appendJis0208RunShiftJis(s, text_) : appendJis0208Run(s, text_);
    }
    void settle()
    {
        if (viaUtf8_ && !viaUtf8_->empty()) {
            // Clearing after the append keeps a later settle() from writing the same characters
            // twice.
            appendShiftJis(*viaUtf8_, text_);
            viaUtf8_->clear();
        }
    }

private:
    std::string& text_;
    std::string* viaUtf8_;
};

// The designated set and the shift live in state_ and shiftedOut_, so a later call goes on in the
// state where this one ended.
void Iso2022JpDecoder::decode(std::string_view bytes, bool atEnd, std::string& utf8)
{
    Output out(utf8, nullptr);
    decodeJoined(pending_, bytes, atEnd, [&](std::string_view s, bool last) { return run(s, last, out); });
}

void Iso2022JpDecoder::decodeShiftJis(std::string_view bytes, bool atEnd, std::string& sjis)
{
    viaUtf8_.clear();
    Output out(sjis, &viaUtf8_);
    decodeJoined(pending_, bytes, atEnd, [&](std::string_view s, bool last) { return run(s, last, out); });
    // `out` ends here and the next call clears viaUtf8_, so characters still gathered would be
    // lost without this.
    out.settle();
}

// Each round tries directRun first, then handles by hand the one item at which it stopped: an
// escape, a shift, an 8-bit run, a control or a character. That second half guarantees progress
// where directRun makes none. The result falls short of s.size() only when a sequence is cut at
// the end and more input is to come.
std::size_t Iso2022JpDecoder::run(std::string_view s, bool atEnd, Output& out)
{
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        if (!shiftedOut_ && (state_ == State::Ascii || state_ == State::Jis0208))
            i = directRun(s, i, out.shiftJis(), out.direct());
        // directRun may have used everything, and s[i] below needs a byte.
        if (i == n)
            break;
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == kEsc) {
            const std::size_t used = escape(s.substr(i), atEnd, out.utf8());
            if (used == 0)
                break;
            i += used;
        } else if (b == kShiftOut || b == kShiftIn) {
            // state_ is left alone, so SI returns to the set designated before SO, or to one
            // designated in between.
            shiftedOut_ = b == kShiftOut;
            ++i;
        } else if (b >= 0x80) {
            const std::size_t used = eightBitRun(s.substr(i), atEnd, out.utf8());
            if (used == 0)
                break;
            i += used;
        } else if (!graphic(b)) {
            out.ascii(s.data() + i, 1);  // line ends, blanks, controls
            ++i;
        } else if (shiftedOut_ || state_ == State::Katakana) {
            // 0x21..0x5F are the 63 half-width katakana positions; 0x60..0x7E hold no character in
            // this set.
            if (b <= 0x5F)
                appendHalfWidthKana(b, out.utf8());
            else
                appendReplacement(out.utf8());
            ++i;
        } else if (state_ == State::Ascii) {
            const auto* start = reinterpret_cast<const unsigned char*>(s.data()) + i;
            // b is graphic here, so the run is at least one byte long and `i` moves on.
            const auto* stop = asciiRunEnd(start, reinterpret_cast<const unsigned char*>(s.data()) + n);
            out.ascii(s.data() + i, static_cast<std::size_t>(stop - start));
            i += static_cast<std::size_t>(stop - start);
        } else if (state_ == State::Unknown94) {
            appendReplacement(out.utf8());
            ++i;
        } else {  // a two-byte set
            // In an unknown two-byte set a whole pair becomes one U+FFFD, whereas Unknown94 gives
            // one for each byte.
            if (i + 1 >= n) {
                if (!atEnd)
                    break;
                appendReplacement(out.utf8());
                ++i;
                continue;
            }
            const auto c2 = static_cast<unsigned char>(s[i + 1]);
            // Only the first byte is dropped, so the second keeps its own meaning: 0x24 0x1B gives
            // U+FFFD, and then the ESC starts its escape sequence as usual.
            if (!graphic(c2)) {
                appendReplacement(out.utf8());
                ++i;
                continue;
            }
            if (state_ == State::Jis0208) {
                // Zero means that the run converter took nothing at this pair, which then goes
                // singly through UTF-8.
                const std::size_t used = out.jis0208Run(s.substr(i));
                if (used > 0) {
                    i += used;
                    continue;
                }
                appendJis0208(b, c2, out.utf8());
            } else if (state_ == State::Jis0212)
                appendJis0212(b, c2, out.utf8());
            else
                appendReplacement(out.utf8());
            i += 2;
        }
    }
    return i;
}

std::size_t Iso2022JpDecoder::directRun(std::string_view s, std::size_t i, bool shiftJis, std::string& text)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = begin + s.size();
    const auto* p = begin + i;
    // Room for a chunk in UTF-8 (the first chunk is the longest), grown
    // only as far as the longest input has needed.
    const std::size_t room = 3 * std::min(static_cast<std::size_t>(end - p), kDirectChunk) + 16;
    // The buffer only grows, and its old contents are never needed. With 100 bytes left, room is 3
    // * 100 + 16 = 316.
    if (direct_.size() < room)
        direct_.resize(room);
    // Exactly one of the two table pointers is non-null, matching the output code.
    const Jis0208ShiftJis* shiftJisTable = shiftJis ? &jis0208ShiftJisTable() : nullptr;
    const Jis0208Utf8* utf8Table = shiftJis ? nullptr : &jis0208Utf8Table();
    while (p < end && !shiftedOut_ && (state_ == State::Ascii || state_ == State::Jis0208)) {
        const auto* const stop = p + std::min(static_cast<std::size_t>(end - p), kDirectChunk);
        char* const chunk = direct_.data();
        DirectState state = state_ == State::Ascii ? DirectState::Ascii : DirectState::Jis0208;
        char* const o = putDirectText(p, stop, chunk, state, shiftJisTable, utf8Table);
        // Escapes inside the chunk may have switched the set; run() and later calls rely on state_
        // to know it.
        state_ = state == DirectState::Ascii ? State::Ascii : State::Jis0208;
        text.append(chunk, static_cast<std::size_t>(o - chunk));
        // Stopping short of `stop` hands the byte at `p` back to run(), which sees all of `s` and
        // not just the chunk, and calls again after dealing with it.
        if (p != stop)
            break;
    }
    return static_cast<std::size_t>(p - begin);
}

std::size_t Iso2022JpDecoder::escape(std::string_view s, bool atEnd, std::string& utf8)
{
    // Zero asks run() to keep the bytes from the ESC on until more arrive. At the end of the
    // input, ESC $ gives U+FFFD and then "$" is read in the current state.
    auto cutOff = [&]() -> std::size_t {
        if (!atEnd)
            return 0;
        appendReplacement(utf8);  // the ESC alone; what follows is read afresh
        return 1;
    };
    if (s.size() < 3)
        return cutOff();
    const char intermediate = s[1], final = s[2];
    if (intermediate == '(') {
        // A designation does not touch shiftedOut_: after SO, ESC ( B takes effect only once SI
        // arrives.
        if (final == 'B' || final == 'J' || final == 'H')
            state_ = State::Ascii;
        else if (final == 'I')
            state_ = State::Katakana;
        else
            state_ = State::Unknown94;
        return 3;
    }
    if (intermediate == '$') {
        if (final == 'B' || final == '@') {
            state_ = State::Jis0208;
            return 3;
        }
        if (final != '(' && final != ')') {
            state_ = State::Unknown94x94;  // ESC $ A: GB 2312
            return 3;
        }
        // ESC $ ( and ESC $ ) need a fourth byte, so the length check above is not enough for
        // them.
        if (s.size() < 4)
            return cutOff();
        if (final == '(') {
            const char set = s[3];
            if (set == 'B' || set == '@' || set == 'Q' || set == 'O')
                state_ = State::Jis0208;  // JIS X 0213 plane 1 holds JIS X 0208
            else if (set == 'D')
                state_ = State::Jis0212;
            else
                state_ = State::Unknown94x94;
        }
        return 4;  // ESC $ ) F designates G1, which ISO-2022-JP never invokes
    }
    if (intermediate == '.' || intermediate == '-')
        return 3;  // a G2 set for single shifts, ignored
    if (intermediate == 'N') {
        appendReplacement(utf8);  // single shift 2 and its character
        return 3;
    }
    // Not a known sequence: only the ESC is replaced, and the bytes after it are read as text.
    appendReplacement(utf8);
    return 1;
}

// Takes bytes from the start of `s` while they have the high bit, and returns how many were used.
// Zero comes back only for a lead byte whose trail byte has yet to arrive; if others precede it,
// they are used first and the next call returns zero.
std::size_t Iso2022JpDecoder::eightBitRun(std::string_view s, bool atEnd, std::string& utf8)
{
    std::size_t i = 0;
    if (eightBit_ == EightBit::Utf8) {
        while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x80)
            ++i;
        utf8.append(s.data(), i);
        return i;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x80) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (platform::cp932::isLeadByte(b)) {
            if (i + 1 >= s.size() && !atEnd)
                break;
            // The trail byte may be below 0x80: 0x83 0x41 is one katakana, and 0x41 must not be
            // read as "A". At the end of the input a lone lead byte counts as no character.
            const char16_t c = i + 1 < s.size()
                                   ? platform::cp932::doubleByte(b, static_cast<unsigned char>(s[i + 1]))
                                   : platform::cp932::kNoCharacter;
            if (c != platform::cp932::kNoCharacter) {
                appendUtf8(c, utf8);
                i += 2;
                continue;
            }
        }
        // Also reached by a lead byte whose pair has no character. Only that byte is used, so the
        // next one is read on its own, and escapeOf supplies the output where the single byte has
        // no character either.
        const char16_t c = platform::cp932::singleByte(b);
        appendUtf8(c != platform::cp932::kNoCharacter ? c : static_cast<char32_t>(platform::cp932::escapeOf(b)), utf8);
        ++i;
    }
    return i;
}

}  // namespace mime
