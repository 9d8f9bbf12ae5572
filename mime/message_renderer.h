// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A parsed message as a reader wants it: the headers From, To, Cc, Date and
// Subject, one per line, a blank line, then the text of the message:
//  - text parts in order, each in its charset (see PartTextDecoder), HTML
//    turned into plain text, an empty line between one and the next;
//  - of a multipart/alternative only the plain text (else, or where the
//    plain text is blank, the HTML, else the last alternative);
//  - every attachment as one line "[添付ファイル] NAME (TYPE, SIZE)";
//  - an attached message (message/rfc822: a forwarded mail, the original in
//    a bounce) rendered the same way inside a frame.
// Where something could not be decoded a line "[注意] ..." says so; nothing
// is ever left out silently. Part contents are read through GMime's filters
// a block at a time, never whole.

#include <string>
#include <vector>

typedef struct _GMimeParserOptions GMimeParserOptions;
typedef struct _GMimeObject GMimeObject;
typedef struct _GMimeMessage GMimeMessage;
typedef struct _GMimePart GMimePart;
typedef struct _GMimeMultipart GMimeMultipart;

namespace mime {

class RenderedText;

class MessageRenderer {
public:
    // Attached messages deeper than this are named, not shown.
    static constexpr int kMaxDepth = 32;

    MessageRenderer(GMimeParserOptions* options, RenderedText& out) : options_(options), out_(out) {}

    void renderMessage(GMimeMessage* message, int depth = 0);
    void note(const std::string& text);

private:
    void renderHeaders(GMimeObject* object);
    void renderObject(GMimeObject* object, int depth);
    void renderMultipart(GMimeMultipart* multipart, int depth);
    void renderAlternative(GMimeMultipart* multipart, int depth);
    void renderEmbedded(GMimeObject* object, int depth);
    void renderText(GMimePart* part, bool html);
    void renderAttachment(GMimeObject* object);
    // Ends the line, and leaves an empty line when a text block came before.
    void startBlock();

    GMimeParserOptions* options_;
    RenderedText& out_;
    bool blockShown_ = false;  // a text part or attached message of the current message was shown
};

// Whether a part is shown as text: text/* (and the plain-text reports of a
// bounce) that is not marked as an attachment.
bool shownAsText(GMimeObject* object);

}  // namespace mime
