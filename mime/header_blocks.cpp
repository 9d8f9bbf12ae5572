// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/header_blocks.h"

#include "mime/header_text.h"
#include "mime/mime_render.h"

#include <gmime/gmime.h>

#include <algorithm>

namespace mime {
namespace {

// Of a header field, only so much is kept to be read.
constexpr std::size_t kLongestField = 16 * 1024;

bool emptyLine(std::string_view head, long long length)
{
    return length == static_cast<long long>(head.size()) && (head.empty() || head == "\r");
}

bool blanksOnly(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

std::string_view withoutCR(std::string_view s) { return s.ends_with('\r') ? s.substr(0, s.size() - 1) : s; }

// The value of a `name:` line (any letter case, blanks before the colon),
// or false for any other line.
bool fieldValue(std::string_view line, std::string_view name, std::string_view& value)
{
    if (line.size() < name.size() ||
        !std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) { return a == g_ascii_tolower(b); }))
        return false;
    std::size_t colon = name.size();
    while (colon < line.size() && (line[colon] == ' ' || line[colon] == '\t'))
        ++colon;
    if (colon == line.size() || line[colon] != ':')
        return false;
    value = withoutCR(line.substr(colon + 1));
    return true;
}

// Whether a Content-Type value holds "multipart" or "message" in any letter
// case: a type that it does not hold needs no parsing here.
bool namesMultipartOrMessage(std::string_view value)
{
    std::string lower(value);
    for (char& c : lower)
        c = g_ascii_tolower(c);
    return lower.find("multipart") != std::string::npos || lower.find("message") != std::string::npos;
}

// The renderer's parser options, made once: they are only read here.
GMimeParserOptions* sharedParserOptions()
{
    static GMimeParserOptions* const options = [] {
        initialiseGMime();
        return newParserOptions();
    }();
    return options;
}

// A field's value as the part's header gives it: unfolded, and its 8-bit
// bytes and encoded words decoded with the parser's options. GMime's
// parser takes a multipart's boundary from it and whether it is a digest,
// but the type of a part and its transfer encoding from the value as it
// stands.
std::string decoded(const char* raw)
{
    char* unfolded = g_mime_utils_header_unfold(raw);
    char* text = g_mime_utils_header_decode_text(sharedParserOptions(), unfolded);
    std::string value = text ? text : "";
    g_free(text);
    g_free(unfolded);
    return value;
}

void noteInvalidType(gint64, GMimeParserWarning warning, const gchar*, gpointer invalid)
{
    if (warning == GMIME_WARN_INVALID_CONTENT_TYPE)
        *static_cast<bool*>(invalid) = true;
}

}  // namespace

HeaderBlocks::~HeaderBlocks()
{
    if (checking_)
        g_mime_parser_options_free(checking_);
}

HeaderBlocks::Boundary HeaderBlocks::boundaryAt(std::string_view head, long long length, std::size_t& level) const
{
    if (head.size() < 3 || head[0] != '-' || head[1] != '-')
        return Boundary::None;
    const std::string_view rest = head.substr(2);
    for (std::size_t k = open_.size(); k-- > 0;) {
        const std::string& boundary = open_[k].boundary;
        if (rest.substr(0, boundary.size()) != boundary)
            continue;
        const std::string_view after = rest.substr(boundary.size());
        if (length != static_cast<long long>(head.size()))
            continue;
        level = k;
        if (after.substr(0, 2) == "--" && blanksOnly(after.substr(2)))
            return Boundary::End;
        if (blanksOnly(after))
            return Boundary::Part;
    }
    return Boundary::None;
}

bool HeaderBlocks::headerLineInBlock(std::string_view head, long long length) const
{
    std::size_t level;
    return !emptyLine(head, length) && boundaryAt(head, length, level) == Boundary::None;
}

void HeaderBlocks::Field::start(std::string_view first, bool lineWhole)
{
    value.assign(first);
    seen = true;
    whole = lineWhole;
}

void HeaderBlocks::Field::extend(std::string_view more, bool lineWhole)
{
    whole = whole && lineWhole && value.size() + more.size() < kLongestField;
    if (whole)
        value.append("\n").append(more);
}

void HeaderBlocks::takeHeaderLine(std::string_view head, long long length)
{
    const bool whole = length == static_cast<long long>(head.size());
    std::string_view value;
    if (fieldValue(head, "content-type", value)) {
        contentType_.start(value, whole);
        folding_ = &contentType_;
    } else if (fieldValue(head, "content-transfer-encoding", value)) {
        folding_ = encoding_.seen ? nullptr : &encoding_;
        if (folding_)
            encoding_.start(value, whole);
    } else if (folding_ && (head[0] == ' ' || head[0] == '\t')) {
        folding_->extend(withoutCR(head), whole);
    } else {
        folding_ = nullptr;
    }
}

// Whether the block's part is an attached message that GMime parses: one
// in base64, quoted-printable or uuencode it takes for an attachment.
bool HeaderBlocks::attachedMessageFollows() const
{
    GMimeContentEncoding encoding = GMIME_CONTENT_ENCODING_DEFAULT;
    if (encoding_.seen) {
        if (!encoding_.text())
            return false;
        std::string value = encoding_.value;
        encoding = g_mime_content_encoding_from_string(g_strstrip(value.data()));
    }
    return encoding != GMIME_CONTENT_ENCODING_BASE64 && encoding != GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE &&
           encoding != GMIME_CONTENT_ENCODING_UUENCODE;
}

// After the empty line of a block: a multipart's preamble, an attached
// message's header block, or a body.
void HeaderBlocks::endBlock()
{
    const bool message = applyContentType() == Declared::Message || (!contentType_.seen && inDigest_);
    startBlock(message && attachedMessageFollows());
}

// What the block's Content-Type makes of its part; a multipart's boundary
// goes on the ones open.
HeaderBlocks::Declared HeaderBlocks::applyContentType()
{
    const char* text = contentType_.text();
    if (text && inDigest_ && invalidContentType(text))
        return Declared::Message;  // what GMime's parser takes it for in a digest
    if (!text || !namesMultipartOrMessage(text))
        return Declared::Other;
    GMimeContentType* type = g_mime_content_type_parse(sharedParserOptions(), text);
    if (!type)
        return Declared::Other;
    Declared declared = Declared::Other;
    if (g_mime_content_type_is_type(type, "multipart", "*")) {
        declared = Declared::Multipart;
        openMultipart(text);
    } else if (g_mime_content_type_is_type(type, "message", "rfc822") ||
               g_mime_content_type_is_type(type, "message", "news") ||
               g_mime_content_type_is_type(type, "message", "global")) {
        declared = Declared::Message;
    }
    g_object_unref(type);
    return declared;
}

bool HeaderBlocks::invalidContentType(const char* text)
{
    if (!checking_) {
        checking_ = g_mime_parser_options_clone(sharedParserOptions());
        g_mime_parser_options_set_warning_callback(checking_, noteInvalidType, &invalid_);
    }
    invalid_ = false;
    if (GMimeContentType* type = g_mime_content_type_parse(checking_, text))
        g_object_unref(type);
    return invalid_;
}

// A multipart's boundary and whether it is a digest: from the type that
// the part's header gives it, as GMime's parser takes them.
void HeaderBlocks::openMultipart(const char* contentType)
{
    GMimeContentType* type = g_mime_content_type_parse(sharedParserOptions(), decoded(contentType).c_str());
    if (!type)
        return;
    const char* boundary = g_mime_content_type_get_parameter(type, "boundary");
    if (boundary && *boundary)
        open_.push_back({boundary, g_mime_content_type_is_type(type, "multipart", "digest") != FALSE});
    g_object_unref(type);
}

void HeaderBlocks::startBlock(bool headers, bool inDigest)
{
    inHeaders_ = headers;
    inDigest_ = inDigest;
    contentType_ = Field();
    encoding_ = Field();
    folding_ = nullptr;
}

void HeaderBlocks::advanceOver(std::string_view head, long long length, bool kept)
{
    std::size_t level = 0;
    Boundary boundary = boundaryAt(head, length, level);
    if (boundary != Boundary::None && inHeaders_) {
        // A header block that a boundary line ends still makes its part a
        // multipart, whose boundary that line may be.
        applyContentType();
        boundary = boundaryAt(head, length, level);
    }
    switch (boundary) {
    case Boundary::Part:
        open_.resize(level + 1);
        startBlock(true, open_.back().digest);
        return;
    case Boundary::End:
        open_.resize(level);
        startBlock(false);
        return;
    case Boundary::None:
        break;
    }
    if (!inHeaders_)
        return;
    if (emptyLine(head, length))
        endBlock();
    else if (kept)
        takeHeaderLine(head, length);
    else
        folding_ = nullptr;
}

}  // namespace mime
