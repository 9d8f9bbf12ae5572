// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "reference_model.h"

#include "decoder/tdecoder.h"

#include <deque>

namespace reference {
namespace {

using Bytes = std::deque<unsigned char>;

// What a reader that stops at Ctrl-Z sees of the file.
std::string upToCtrlZ(const std::string& file) { return file.substr(0, file.find('\x1A')); }

// A window shorter than three bytes matches nothing, so callers may ask this near the end of the
// input without checking the size.
bool is(const Bytes& w, unsigned char a, unsigned char b, unsigned char c)
{
    return w.size() >= 3 && w[0] == a && w[1] == b && w[2] == c;
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

}  // namespace

// Slides a three-byte window over the text up to Ctrl-Z, counting pairs between the JIS escapes.
// Only if no ESC $ B turned up are the bytes read a second time as a form. A pair valid in several
// codes counts for each of them.
Detection detect(const std::string& file)
{
    TDecoder rules;  // only its per-pair operations are used
    const std::string input = upToCtrlZ(file);
    long s = 0, e = 0, j = 0;
    auto count = [&](unsigned char a, unsigned char b) {
        s += rules.IsSJISPair(a, b);
        e += rules.IsEUCPair(a, b);
        j += rules.IsJISPair(a, b);
    };

    std::string kind = "FORM";
    bool jis = false;
    Bytes w;
    for (const char c : input) {
        w.push_back(static_cast<unsigned char>(c));
        // Pairs are counted only from a full window: if the input ends four bytes after ESC $ B,
        // the first pair counts and the second does not.
        if (w.size() < 3)
            continue;
        if (is(w, 0x1B, 0x24, 0x42)) {
            kind = "MAIL";
            jis = true;
            w.clear();
        } else if (is(w, 0x3D, 0x0D, 0x0A)) {
            w.clear();
        } else if (is(w, 0x1B, 0x28, 0x42) || is(w, 0x1B, 0x28, 0x4A)) {
            jis = false;
            w.clear();
        } else if (jis) {
            count(w[0], w[1]);
            // The third byte stays, as it may begin the next pair, an escape or a soft line break.
            w.erase(w.begin(), w.begin() + 2);
        } else {
            w.pop_front();
        }
    }

    if (kind == "FORM") {
        Bytes pair;
        for (std::size_t i = 0; i < input.size(); ++i) {
            auto c = static_cast<unsigned char>(input[i]);
            if (c == 0x25) {
                // An escape cut short by the end of the input ends the counting.
                if (i + 2 >= input.size())
                    break;
                c = static_cast<unsigned char>(rules.HexDigitValue(static_cast<unsigned char>(input[i + 1])) * 16 +
                                               rules.HexDigitValue(static_cast<unsigned char>(input[i + 2])));
                i += 2;
            }
            pair.push_back(c);
            if (pair.size() == 2) {
                const bool any = rules.IsSJISPair(pair[0], pair[1]) || rules.IsEUCPair(pair[0], pair[1]) ||
                                 rules.IsJISPair(pair[0], pair[1]);
                if (any) {
                    count(pair[0], pair[1]);
                    pair.clear();
                } else {
                    // The second byte may still begin a pair, so the search moves on by one byte
                    // only.
                    pair.pop_front();
                }
            }
        }
    }

    // This replaces MAIL too, when its segments held no valid pair; the code then comes out as
    // JIS.
    if (s == 0 && e == 0 && j == 0)
        kind = "NOURL";
    // Shift JIS wins a tie with EUC, and JIS is named only when both counts are zero, however
    // large its own. "msg=" and a hundred "%82%A0" give s = 100 against two JIS pairs, hence SJIS.
    const std::string code = (s >= e && s > 0) ? "SJIS" : (e > s ? "EUC" : "JIS");
    return {kind, code};
}

// The code name must be in capitals here, unlike in decodeForm. Any name but JIS and EUC leaves
// the pairs as they are.
std::string decodeMail(const std::string& file, const std::string& code)
{
    TDecoder rules;
    const std::string input = upToCtrlZ(file);
    std::string out, converted, internal;
    std::size_t next = 0;
    bool jis = false;
    Bytes w;
    for (;;) {
        // Fewer than three bytes in the window means the input has run out. Each turn below
        // removes at least one, so the loop ends.
        while (w.size() < 3 && next < input.size())
            w.push_back(static_cast<unsigned char>(input[next++]));
        if (w.empty())
            break;
        if (!jis) {
            if (is(w, 0x1B, 0x24, 0x42)) {
                jis = true;
                w.clear();
            } else {
                // Outside a JIS segment everything else is copied, soft line breaks included.
                out += static_cast<char>(w.front());
                w.pop_front();
            }
            continue;
        }
        if (is(w, 0x1B, 0x28, 0x42) || is(w, 0x1B, 0x28, 0x4A)) {
            jis = false;
            w.clear();
        } else if (is(w, 0x3D, 0x0D, 0x0A)) {
            // Seen only where a pair would start: in "$=" CR LF the "=" is taken as the second
            // byte of a pair.
            w.clear();
        } else if (w.size() >= 2) {
            const std::string pair{static_cast<char>(w[0]), static_cast<char>(w[1])};
            if (code == "JIS" && rules.IsJISPair(w[0], w[1])) {
                rules.InternalToSJIS(pair, converted);
                out += converted;
            } else if (code == "EUC" && rules.IsEUCPair(w[0], w[1])) {
                rules.EUCToInternal(pair, internal);
                rules.InternalToSJIS(internal, converted);
                out += converted;
            } else {
                out += pair;
            }
            w.erase(w.begin(), w.begin() + 2);
        } else {
            // The odd last byte of an unclosed segment.
            out += static_cast<char>(w.front());
            w.pop_front();
        }
    }
    return out;
}

// Undoes the form's escapes from window w into queue q, then takes pairs from the front of q. The
// input is read whole, past any Ctrl-Z.
std::string decodeForm(const std::string& input, const std::string& codeName)
{
    TDecoder rules;
    const std::string code = upper(codeName);
    std::string out, converted, internal;
    std::size_t next = 0;
    Bytes w, q;
    auto refill = [&] {
        while (w.size() < 3 && next < input.size())
            w.push_back(static_cast<unsigned char>(input[next++]));
    };
    for (;;) {
        refill();
        if (w.empty())
            break;
        const unsigned char w1 = w[0];
        if (w1 == 0x25) {
            w.pop_front();
            unsigned char digits[2];
            int found = 0;
            // The digits may be split by a soft line break: "%8=" CR LF "2" still gives 0x82.
            while (found < 2) {
                refill();
                if (w.empty())
                    break;
                const unsigned char b = w.front();
                w.pop_front();
                if (b != 0x3D && b != 0x0D && b != 0x0A)
                    digits[found++] = b;
            }
            if (found == 2) {
                q.push_back(static_cast<unsigned char>(rules.HexDigitValue(digits[0]) * 16 +
                                                       rules.HexDigitValue(digits[1])));
            } else {  // cut off by the end of the input
                q.push_back('%');
                if (found == 1)
                    q.push_back(digits[0]);
            }
        } else if (w1 == 0x26) {
            q.push_back(0x0D);
            q.push_back(0x0A);
            w.pop_front();
        } else if (w1 == 0x2B) {
            q.push_back(0x20);
            w.pop_front();
        } else if (is(w, 0x3D, 0x0D, 0x0A)) {
            w.clear();
        } else if (is(w, 0x3D, 0x33, 0x44)) {
            q.push_back(0x3D);
            w.clear();
        } else {
            q.push_back(w1);
            w.pop_front();
        }

        if (q.size() >= 2) {
            const unsigned char q1 = q[0], q2 = q[1];
            const std::string pair{static_cast<char>(q1), static_cast<char>(q2)};
            // Tested before the code's pairs, so a line end always goes out whole.
            if (q1 == 0x0D && q2 == 0x0A) {
                out += pair;
            } else if (code == "SJIS" && rules.IsSJISPair(q1, q2)) {
                out += pair;
            } else if (code == "EUC" && rules.IsEUCPair(q1, q2)) {
                rules.EUCToInternal(pair, internal);
                rules.InternalToSJIS(internal, converted);
                out += converted;
            } else if (code == "JIS" && rules.IsJISPair(q1, q2)) {
                rules.InternalToSJIS(pair, converted);
                out += converted;
            } else {
                // Only the first byte is given up. With SJIS, "a=%82%A0" writes "a", then "=", and
                // 0x82 is still queued when 0xA0 arrives to complete the pair.
                out += static_cast<char>(q1);
                q.pop_front();
                continue;
            }
            q.erase(q.begin(), q.begin() + 2);
        }
    }
    // One pair at most is taken per turn, so several bytes can remain; they go out unconverted.
    for (const unsigned char b : q)
        out += static_cast<char>(b);
    return out;
}

}  // namespace reference
