// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/encoded_words.h"

#include "mime/charset_names.h"

#include <glib.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace mime {
namespace {

constexpr std::size_t kLongestLabel = 64;

// One encoded word: =?charset?B|Q?text?=
struct EncodedWord {
    std::string charset;  // renamed, in capitals, without an RFC 2231 language
    bool jis = false;     // of the ISO-2022-JP family
    std::string_view encoding;
    std::string_view text;
    std::size_t end = 0;  // just after its "?="
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The encoded word that starts at `start` (at its "=?"), if one does.
std::optional<EncodedWord> wordAt(std::string_view value, std::size_t start)
{
    const std::size_t labelStart = start + 2;
    const std::size_t labelEnd = value.find('?', labelStart);
    if (labelEnd == std::string_view::npos || labelEnd - labelStart > kLongestLabel || labelEnd + 2 >= value.size() ||
        value[labelEnd + 2] != '?')
        return std::nullopt;
    const std::string_view label = value.substr(labelStart, labelEnd - labelStart);
    if (label.find_first_of(" \t\r\n") != std::string_view::npos)
        return std::nullopt;
    const std::size_t textStart = labelEnd + 3;
    const std::size_t end = value.find("?=", textStart);
    if (end == std::string_view::npos)
        return std::nullopt;
    EncodedWord word;
    const char* renamed = gmimeCharsetName(label);
    word.charset = renamed ? std::string(renamed) : std::string(label.substr(0, label.find('*')));
    word.jis = charsetOfLabel(label) == Charset::Iso2022Jp;
    std::transform(word.charset.begin(), word.charset.end(), word.charset.begin(), upper);
    word.encoding = value.substr(labelEnd + 1, 1);
    word.text = value.substr(textStart, end - textStart);
    word.end = end + 2;
    return word;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = upper(c);
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The bytes of a Q word's text: "_" a space, "=XX" a byte, the rest as it is.
std::string qBytes(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '=' && i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            bytes += text[i] == '_' ? ' ' : text[i];
        }
    }
    return bytes;
}

std::string bBytes(std::string_view text)
{
    const std::string copy(text);
    gsize size = 0;
    guchar* decoded = g_base64_decode(copy.c_str(), &size);
    std::string bytes(reinterpret_cast<const char*>(decoded), size);
    g_free(decoded);
    return bytes;
}

std::string bytesOf(const EncodedWord& word)
{
    return word.encoding == "B" || word.encoding == "b" ? bBytes(word.text) : qBytes(word.text);
}

// Adjacent words of one charset, written out as one.
class WordRun {
public:
    // Takes `word` into the run when it follows the run's last word with
    // only `between` (blanks) between them and has the same charset.
    bool takes(const EncodedWord& word, std::string_view between)
    {
        if (words_.empty() || word.charset != words_.front().charset || word.jis != words_.front().jis ||
            !blank(between))
            return false;
        words_.push_back(word);
        return true;
    }
    void begin(const EncodedWord& word) { words_.assign(1, word); }

    // Writes the run (a word alone as it was, renamed) and empties it. A
    // run of ISO-2022-JP words is made to end in ASCII, as each should: the
    // text after it is read as ASCII even where a mailer left the last word
    // in a JIS mode.
    void writeTo(std::string& out)
    {
        if (words_.size() == 1 && !words_.front().jis) {
            const EncodedWord& word = words_.front();
            out += "=?" + word.charset + "?" + std::string(word.encoding) + "?" + std::string(word.text) + "?=";
        } else if (!words_.empty()) {
            std::string bytes;
            for (const EncodedWord& word : words_)
                bytes += bytesOf(word);
            if (words_.front().jis)
                bytes += "\x1b(B";
            gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
            out += "=?" + words_.front().charset + "?B?" + encoded + "?=";
            g_free(encoded);
        }
        words_.clear();
    }

private:
    std::vector<EncodedWord> words_;
};

}  // namespace

std::string relabelEncodedWords(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    WordRun run;
    std::size_t i = 0;
    for (std::size_t start; (start = value.find("=?", i)) != std::string_view::npos;) {
        const std::optional<EncodedWord> word = wordAt(value, start);
        if (!word) {
            run.writeTo(out);
            out.append(value.substr(i, start + 2 - i));
            i = start + 2;
            continue;
        }
        const std::string_view between = value.substr(i, start - i);
        if (!run.takes(*word, between)) {
            run.writeTo(out);
            out.append(between);
            run.begin(*word);
        }
        i = word->end;
    }
    run.writeTo(out);
    out.append(value.substr(i));
    return out;
}

}  // namespace mime
