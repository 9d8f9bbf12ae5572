// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/charset_names.h"

#include <algorithm>
#include <array>

namespace mime {
namespace {

// Sorts charset labels into families, names the families, and renames labels inside RFC 2231
// parameters for GMime. Lookups go through charsetOfLabel, which trims and lowers the label before
// it searches the table; gmimeCharsetName switches on the family found, and
// relabelParameterCharsets calls that for each label it finds after "*=". An unknown label gives
// Other and an empty one None, and both leave a parameter as it was.
struct Label {
    const char* name;
    Charset charset;
};

// Names must be in lower case: only the incoming label is lowered, so an entry with a capital
// would never match.
constexpr std::array kLabels = {
    Label{"us-ascii", Charset::Ascii},       Label{"ascii", Charset::Ascii},
    Label{"ansi_x3.4-1968", Charset::Ascii}, Label{"iso646-us", Charset::Ascii},
    Label{"iso-2022-jp", Charset::Iso2022Jp}, Label{"iso-2022-jp-1", Charset::Iso2022Jp},
    Label{"iso-2022-jp-2", Charset::Iso2022Jp}, Label{"iso-2022-jp-3", Charset::Iso2022Jp},
    Label{"iso-2022-jp-2004", Charset::Iso2022Jp}, Label{"csiso2022jp", Charset::Iso2022Jp},
    Label{"csiso2022jp2", Charset::Iso2022Jp}, Label{"iso2022jp", Charset::Iso2022Jp},
    Label{"cp50220", Charset::Iso2022Jp},     Label{"cp50221", Charset::Iso2022Jp},
    Label{"cp50222", Charset::Iso2022Jp},     Label{"iso-2022-jp-ms", Charset::Iso2022Jp},
    Label{"jis", Charset::Iso2022Jp},         Label{"x-jis", Charset::Iso2022Jp},
    Label{"shift_jis", Charset::ShiftJis},    Label{"shift-jis", Charset::ShiftJis},
    Label{"sjis", Charset::ShiftJis},         Label{"x-sjis", Charset::ShiftJis},
    Label{"cp932", Charset::ShiftJis},        Label{"windows-31j", Charset::ShiftJis},
    Label{"ms932", Charset::ShiftJis},        Label{"ms_kanji", Charset::ShiftJis},
    Label{"csshiftjis", Charset::ShiftJis},   Label{"cswindows31j", Charset::ShiftJis},
    Label{"x-ms-cp932", Charset::ShiftJis},   Label{"shift_jisx0213", Charset::ShiftJis},
    Label{"euc-jp", Charset::EucJp},          Label{"eucjp", Charset::EucJp},
    Label{"x-euc-jp", Charset::EucJp},        Label{"x-eucjp", Charset::EucJp},
    Label{"euc-jp-ms", Charset::EucJp},       Label{"eucjp-ms", Charset::EucJp},
    Label{"cseucpkdfmtjapanese", Charset::EucJp}, Label{"cp51932", Charset::EucJp},
    Label{"utf-8", Charset::Utf8},            Label{"utf8", Charset::Utf8},
    Label{"x-unicode20utf8", Charset::Utf8},
};

// Touches ASCII letters only and does not depend on the locale, unlike std::tolower.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"'))
        s.remove_suffix(1);
    // Without a '*', find gives npos and substr keeps the whole label. A label that starts with
    // '*' becomes empty.
    return s.substr(0, s.find('*'));
}

}  // namespace

Charset charsetOfLabel(std::string_view label)
{
    label = trimmed(label);
    // Also reached by labels made only of blanks and quotes, which trimmed has emptied.
    if (label.empty())
        return Charset::None;
    std::string low(label);
    std::transform(low.begin(), low.end(), low.begin(), lower);
    for (const Label& l : kLabels)
        if (low == l.name)
            return l.charset;
    return Charset::Other;
}

const char* charsetName(Charset charset)
{
    switch (charset) {
    // None and Other give an empty string rather than null, so the result can be used as a C
    // string unchecked.
    case Charset::None: return "";
    case Charset::Ascii: return "US-ASCII";
    case Charset::Iso2022Jp: return "ISO-2022-JP";
    case Charset::ShiftJis: return "Shift_JIS";
    case Charset::EucJp: return "EUC-JP";
    case Charset::Utf8: return "UTF-8";
    case Charset::Other: return "";
    }
    return "";
}

const char* gmimeCharsetName(std::string_view label)
{
    switch (charsetOfLabel(label)) {
    case Charset::Iso2022Jp: return "US-ASCII";
    case Charset::ShiftJis: return "CP932";
    case Charset::EucJp: return "EUC-JP-MS";
    // Callers must test for null, which means that the label stays as written.
    default: return nullptr;
    }
}

// Copies the value in pieces, with `i` at the first byte not yet copied. In name*=iso-2022-jp'ja'x
// the label starts at 6 and its quote is at 17: "name*=" is copied, US-ASCII written, and the rest
// from 17 follows, giving name*=US-ASCII'ja'x.
std::string relabelParameterCharsets(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    for (std::size_t star; (star = value.find("*=", i)) != std::string_view::npos;) {
        std::size_t labelStart = star + 2;
        while (labelStart < value.size() && (value[labelStart] == ' ' || value[labelStart] == '\t'))
            ++labelStart;
        const std::size_t quote = value.find('\'', labelStart);
        const std::size_t stop = value.find_first_of(";\" \t", labelStart);
        out.append(value.substr(i, labelStart - i));
        i = labelStart;
        // The quote ends a label only if no delimiter comes first and it is at most 64 bytes away.
        // In name*1*=rest; a='b' the semicolon comes first, so nothing is renamed. `i` has already
        // moved past the "*=", so the search goes on.
        if (quote == std::string_view::npos || (stop != std::string_view::npos && stop < quote) || quote - labelStart > 64)
            continue;
        const char* replacement = gmimeCharsetName(value.substr(labelStart, quote - labelStart));
        if (replacement) {
            out += replacement;
            // Skips the old label. Without a replacement `i` stays at its start, and the next
            // append copies it.
            i = quote;
        }
    }
    out.append(value.substr(i));
    return out;
}

}  // namespace mime
