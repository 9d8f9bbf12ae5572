// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/header_text.h"

#include "mime/charset_names.h"
#include "mime/encoded_words.h"
#include "mime/iso2022jp_decoder.h"
#include "mime/utf8_decoder.h"

#include <gmime/gmime.h>

#include <memory>

namespace mime {
namespace {

// Decodes raw header values into UTF-8 text for display. A value is fetched and unfolded, its
// encoded words are relabelled, GMime decodes it under the given options, and the result passes
// through the JIS decoder and a UTF-8 check. headerText picks the address or the unstructured path
// by header name, and the address path falls back to the unstructured one when no usable list
// comes out. partFileName uses GMime's parameter parsers instead, with the same last two steps.
// Nothing is kept between calls.
struct GFree {
    void operator()(void* p) const { g_free(p); }
};
using OwnedText = std::unique_ptr<char, GFree>;

// Takes ownership of a GLib-allocated string: the copy is made before `owned` frees it on return.
// Null gives an empty string.
std::string take(char* s)
{
    OwnedText owned(s);
    return s ? std::string(s) : std::string();
}

// The pointer returned belongs to the header, so it must not be freed or kept beyond it.
const char* rawValue(GMimeObject* object, const char* name)
{
    GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
    return header ? g_mime_header_get_raw_value(header) : nullptr;
}

// A raw value still has the blank that follows the colon, so " Hello" becomes "Hello"; a value of
// blanks alone becomes empty.
std::string unfolded(const char* raw)
{
    std::string value = take(g_mime_utils_header_unfold(raw));
    const std::size_t first = value.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : value.substr(first);
}

// Drops what is not valid UTF-8 (GMime's output is; this only guards).
std::string validated(const std::string& s)
{
    if (validUtf8(s))
        return s;
    Utf8Decoder decoder;
    std::string out;
    decoder.decode(s, true, out);
    return out;
}

// "name <address>" for each mailbox, "name: members;" for each group, joined
// by ", ". Names are shown as written, without the quotes that an address
// list would need.
std::string addressText(InternetAddressList* list)
{
    std::string text;
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        const char* rawName = internet_address_get_name(address);
        const std::string name = rawName ? decodeJisEscapes(rawName) : std::string();
        if (i)
            text += ", ";
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            // Members are formatted by the same function: a group "Team" of the bare mailboxes a
            // and b gives "Team: a, b;", an empty one "Team: ;".
            text += name + ": " + addressText(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address))) + ";";
            continue;
        }
        const char* mailbox = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
        const std::string addr = mailbox ? mailbox : "";
        // The angle brackets appear only when there is a name to set the address apart from.
        text += name.empty() ? addr : addr.empty() ? name : name + " <" + addr + ">";
    }
    return text;
}

}  // namespace

// The caller owns the options returned.
GMimeParserOptions* newParserOptions()
{
    GMimeParserOptions* options = g_mime_parser_options_new();
    g_mime_parser_options_set_rfc2047_compliance_mode(options, GMIME_RFC_COMPLIANCE_LOOSE);
    g_mime_parser_options_set_parameter_compliance_mode(options, GMIME_RFC_COMPLIANCE_LOOSE);
    g_mime_parser_options_set_address_compliance_mode(options, GMIME_RFC_COMPLIANCE_LOOSE);
    // The list ends at the null pointer, which must stay last.
    static const char* const kFallbacks[] = {"UTF-8", "CP932", "EUC-JP-MS", nullptr};
    g_mime_parser_options_set_fallback_charsets(options, const_cast<const char**>(kFallbacks));
    return options;
}

std::string decodeJisEscapes(const std::string& text)
{
    // A new decoder for each call keeps an escape sequence left open in one text from affecting
    // the next.
    Iso2022JpDecoder decoder(Iso2022JpDecoder::EightBit::Utf8);
    std::string out;
    decoder.decode(text, true, out);
    return out;
}

std::string decodeUnstructured(GMimeParserOptions* options, const std::string& raw)
{
    // Relabelling has to come first, since GMime picks the charset by the label in each encoded
    // word.
    const std::string relabelled = relabelEncodedWords(raw);
    return validated(decodeJisEscapes(take(g_mime_utils_header_decode_text(options, relabelled.c_str()))));
}

std::string decodeAddresses(GMimeParserOptions* options, const std::string& raw)
{
    const std::string relabelled = relabelEncodedWords(raw);
    InternetAddressList* list = internet_address_list_parse(options, relabelled.c_str());
    // A null list and an empty one both mean that no address was found; the value is then shown as
    // plain text rather than lost. An empty list still has to be released.
    if (!list || internet_address_list_length(list) == 0) {
        if (list)
            g_object_unref(list);
        // Passes `raw`, not `relabelled`, because decodeUnstructured relabels for itself.
        return decodeUnstructured(options, raw);
    }
    // The text is a copy, made while the list still owns the names and addresses.
    std::string text = addressText(list);
    g_object_unref(list);
    if (text.find("=?") != std::string::npos)  // a word that GMime took for an address: no address list after all
        return decodeUnstructured(options, raw);
    return validated(text);
}

std::string headerText(GMimeParserOptions* options, GMimeObject* object, const char* name)
{
    const char* raw = rawValue(object, name);
    if (!raw)
        return {};
    const std::string value = unfolded(raw);
    // Header names match in any letter case; those not listed here are decoded as unstructured
    // text.
    if (g_ascii_strcasecmp(name, "From") == 0 || g_ascii_strcasecmp(name, "To") == 0 ||
        g_ascii_strcasecmp(name, "Cc") == 0)
        return decodeAddresses(options, value);
    return decodeUnstructured(options, value);
}

std::string partFileName(GMimeParserOptions* options, GMimeObject* object)
{
    std::string name;
    if (const char* raw = rawValue(object, "Content-Disposition")) {
        const std::string value = relabelParameterCharsets(relabelEncodedWords(unfolded(raw)));
        if (GMimeContentDisposition* d = g_mime_content_disposition_parse(options, value.c_str())) {
            // The parameter belongs to `d`, so it is copied into `name` before `d` is released.
            if (const char* filename = g_mime_content_disposition_get_parameter(d, "filename"))
                name = filename;
            g_object_unref(d);
        }
    }
    // An empty filename parameter counts as missing too, and Content-Type gets its turn.
    if (name.empty()) {
        if (const char* raw = rawValue(object, "Content-Type")) {
            const std::string value = relabelParameterCharsets(relabelEncodedWords(unfolded(raw)));
            if (GMimeContentType* t = g_mime_content_type_parse(options, value.c_str())) {
                if (const char* filename = g_mime_content_type_get_parameter(t, "name"))
                    name = filename;
                g_object_unref(t);
            }
        }
    }
    return name.empty() ? name : validated(decodeJisEscapes(name));
}

}  // namespace mime
