// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstring>

namespace mime {

// Of a link's text, only so much is kept to look for its target in.
constexpr std::size_t kLongestLinkText = 4096;

// Holds what must survive from one feed to the next, so that markup may be cut anywhere between
// pieces. feed pushes the pieces into libxml2's parser, whose callbacks find this state through
// the context's _private and append to `out`, which is set only while feed runs. The element
// callbacks keep the depths, line ends and the open link up to date, and characters hands visible
// text to text(). The last feed must say that it is the last, so that the parser finishes and the
// open line is ended.
struct HtmlText::State {
    htmlParserCtxtPtr context = nullptr;
    std::string* out = nullptr;
    int hidden = 0;        // depth inside script, style, head, title
    int preformatted = 0;  // depth inside pre
    bool atLineStart = true;
    bool pendingBlank = false;
    // Starts at 1, as if a line had just ended, so that line breaks before the first text give one
    // empty line at most.
    int lineEndsInRow = 1;  // to keep at most one empty line
    // The link being read: where it leads and the text shown for it.
    std::string linkTarget;
    std::string linkText;

    // Drops a held blank, so lines do not end in one. For "a<br><br><br>b" the count goes 0, 1, 2
    // and the third call adds nothing, which leaves one empty line between a and b.
    void lineEnd()
    {
        pendingBlank = false;
        if (lineEndsInRow >= 2)
            return;
        *out += '\n';
        ++lineEndsInRow;
        atLineStart = true;
    }
    // Does nothing at a line start, so nested blocks that close together, such as </li></ul>, end
    // the line once.
    void blockEnd()
    {
        if (!atLineStart)
            lineEnd();
    }
    void text(const char* s, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = s[i];
            if (preformatted) {
                if (c == '\n') {
                    *out += '\n';
                    atLineStart = true;
                    // Set rather than counted up, so empty lines inside pre are all kept, while a
                    // <br> after them can still add one.
                    lineEndsInRow = 1;
                } else if (c != '\r') {
                    *out += c;
                    atLineStart = false;
                    lineEndsInRow = 0;
                }
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                // A blank is only noted here and written before the next visible character: "a \n
                // b" gives "a b", and blanks at a line start or end vanish.
                pendingBlank = !atLineStart;
                continue;
            }
            if (pendingBlank)
                *out += ' ';
            pendingBlank = false;
            *out += c;
            atLineStart = false;
            lineEndsInRow = 0;
        }
        // The limit is checked before appending and each append is capped as well, so the text
        // kept stays below twice the limit.
        if (!linkTarget.empty() && linkText.size() < kLongestLinkText)  // a link left open runs on
            linkText.append(s, std::min(n, kLongestLinkText));
    }
    // After a link's text, where it leads, unless the text says so itself.
    void linkEnd()
    {
        // A link whose text is "click" gets its target after it; one whose text already contains
        // the target gets nothing. Without an open link this does nothing, so extra calls do no
        // harm.
        if (!linkTarget.empty() && linkText.find(shownTarget()) == std::string::npos) {
            const std::string target = " <" + shownTarget() + ">";
            // Going through text() turns the leading blank into a held one, which joins with a
            // blank already waiting and is dropped at a line start.
            text(target.data(), target.size());
        }
        linkTarget.clear();
        linkText.clear();
    }
    // The target without "mailto:", so that a link whose text is the mail address itself is not
    // followed by it again.
    std::string shownTarget() const
    {
        constexpr std::string_view kMailto = "mailto:";
        return linkTarget.compare(0, kMailto.size(), kMailto) == 0 ? linkTarget.substr(kMailto.size()) : linkTarget;
    }
};

namespace {

bool oneOf(const xmlChar* name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(n)) == 0)
            return true;
    return false;
}

// The value of attribute `name`, or null.
const xmlChar* attribute(const xmlChar** attributes, const char* name)
{
    // libxml2 passes names and values in turn, ended by a null name; the array is null for an
    // element without attributes, and a value may be null.
    for (const xmlChar** a = attributes; a && a[0]; a += 2)
        if (xmlStrcasecmp(a[0], reinterpret_cast<const xmlChar*>(name)) == 0)
            return a[1];
    return nullptr;
}

// Links shown with their text: those to the web and to mail addresses (not
// the page's own anchors, nor scripts).
bool shownLink(const xmlChar* href)
{
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (href && xmlStrncasecmp(href, reinterpret_cast<const xmlChar*>(scheme), static_cast<int>(std::strlen(scheme))) == 0)
            return true;
    return false;
}

bool hiddenElement(const xmlChar* name) { return oneOf(name, {"script", "style", "head", "title"}); }

// br, td and th are missing on purpose: startElement treats them separately.
bool blockElement(const xmlChar* name)
{
    return oneOf(name, {"p", "div", "tr", "li", "ul", "ol", "dl", "dt", "dd", "table", "blockquote", "pre", "h1",
                        "h2", "h3", "h4", "h5", "h6", "hr", "address", "center", "form", "section", "article",
                        "header", "footer", "body", "html"});
}

// The context is the parser's own, because the constructor passes no user data of its own to
// libxml2.
HtmlText::State& stateOf(void* context)
{
    return *static_cast<HtmlText::State*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

void startElement(void* context, const xmlChar* name, const xmlChar** attributes)
{
    HtmlText::State& s = stateOf(context);
    if (hiddenElement(name)) {
        // Counted, not flagged: a title inside head goes to 2 and back to 1, so the rest of head
        // stays hidden.
        ++s.hidden;
        return;
    }
    if (s.hidden)
        return;
    if (oneOf(name, {"br"})) {
        s.lineEnd();
    } else if (oneOf(name, {"td", "th"})) {
        // Cells of a row stay on one line with a blank between them; the first cell gets none.
        s.pendingBlank = !s.atLineStart;
    } else if (blockElement(name)) {
        s.blockEnd();
    }
    if (oneOf(name, {"pre"}))
        ++s.preformatted;
    if (oneOf(name, {"a"})) {
        s.linkEnd();  // an anchor left open
        if (const xmlChar* href = attribute(attributes, "href"); shownLink(href))
            s.linkTarget = reinterpret_cast<const char*>(href);
    }
}

void endElement(void* context, const xmlChar* name)
{
    HtmlText::State& s = stateOf(context);
    if (hiddenElement(name)) {
        // A stray end tag must not take the depth below zero, or later text would count as hidden.
        if (s.hidden)
            --s.hidden;
        return;
    }
    if (s.hidden)
        return;
    if (oneOf(name, {"pre"}) && s.preformatted)
        --s.preformatted;
    if (oneOf(name, {"a"}))
        s.linkEnd();
    if (blockElement(name))
        s.blockEnd();
}

void characters(void* context, const xmlChar* text, int length)
{
    HtmlText::State& s = stateOf(context);
    if (!s.hidden && length > 0)
        s.text(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

void ignoreMessage(void*, const char*, ...) {}

}  // namespace

HtmlText::HtmlText() : state_(std::make_unique<State>())
{
    // libxml2 copies the handler, so a local one will do. Zeroing it leaves the other callbacks
    // null, including those that would build a tree.
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = startElement;
    handler.endElement = endElement;
    handler.characters = characters;
    handler.cdataBlock = characters;
    handler.warning = ignoreMessage;
    handler.error = ignoreMessage;
    state_->context = htmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (state_->context) {
        // Must be set before the first chunk is parsed, since every callback that writes text goes
        // through it. The state lives on the heap, so its address stays the same.
        state_->context->_private = state_.get();
        htmlCtxtUseOptions(state_->context, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                                HTML_PARSE_IGNORE_ENC | HTML_PARSE_RECOVER);
    }
}

HtmlText::~HtmlText()
{
    if (state_->context)
        htmlFreeParserCtxt(state_->context);
}

void HtmlText::feed(std::string_view utf8, bool atEnd, std::string& text)
{
    // Without a parser context, input is ignored and no text is added.
    if (!state_->context)
        return;
    state_->out = &text;
    constexpr std::size_t kPiece = 1 << 20;
    // The parser takes an int length, hence the pieces of 1 MiB: 2.5 MiB goes in as three, and
    // only the third can be marked last. The body runs once even for empty input, so an empty
    // final call still tells the parser that the document ends.
    do {
        const std::size_t n = std::min(utf8.size(), kPiece);
        const bool last = atEnd && n == utf8.size();
        htmlParseChunk(state_->context, utf8.data(), static_cast<int>(n), last ? 1 : 0);
        utf8.remove_prefix(n);
    } while (!utf8.empty());
    if (atEnd)
        state_->blockEnd();
    state_->out = nullptr;
}

}  // namespace mime
