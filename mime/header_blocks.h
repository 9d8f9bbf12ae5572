// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Which lines of a message GMime's parser reads as header lines, followed
// line by line from the start without parsing the message: the lines of
// the message's header block, of each part's (after a boundary line of an
// open multipart) and of each attached message's (what follows the header
// block of a message/rfc822, message/news or message/global part that is
// not in base64, quoted-printable or uuencode; in a multipart/digest, of a
// part without a Content-Type too), every block up to its empty line. What
// is kept for it: the boundaries of the multiparts open, and the current
// block's last Content-Type and first Content-Transfer-Encoding (the ones
// GMime's parser goes by), which GMime's own functions unfold, decode and
// read as its parser does.
//
// Where it cannot be sure (a boundary line or a field longer than the part
// of its line that it is shown), a line is taken for body text: a header
// line may then go uncounted, but no body line is ever taken for one.

#include <string>
#include <string_view>
#include <vector>

typedef struct _GMimeParserOptions GMimeParserOptions;

namespace mime {

class HeaderBlocks {
public:
    // How much of a line is looked at.
    static constexpr std::size_t kHead = 4096;

    HeaderBlocks() = default;
    ~HeaderBlocks();
    HeaderBlocks(const HeaderBlocks&) = delete;
    HeaderBlocks& operator=(const HeaderBlocks&) = delete;

    // True when GMime reads the next line as a line of a header block.
    // `head`: the line's first bytes (at most kHead), without its LF;
    // `length`: the whole line's, without its LF.
    bool headerLine(std::string_view head, long long length) const
    {
        return inHeaders_ && headerLineInBlock(head, length);
    }
    // Goes past that line. `kept`: false for a header line that GMime is
    // not given, so that its Content-Type does not count.
    void advance(std::string_view head, long long length, bool kept)
    {
        // In a body only a boundary line of a multipart open changes anything.
        if (inHeaders_ || (!open_.empty() && head.size() >= 3 && head[0] == '-' && head[1] == '-'))
            advanceOver(head, length, kept);
    }

private:
    // The value of a header field of the block as it stands (its lines
    // joined by LF); read only when it was seen whole.
    struct Field {
        std::string value;
        bool seen = false;
        bool whole = true;
        void start(std::string_view first, bool lineWhole);
        void extend(std::string_view more, bool lineWhole);
        const char* text() const { return seen && whole ? value.c_str() : nullptr; }
    };
    struct Multipart {
        std::string boundary;
        bool digest;  // its parts are messages unless they say otherwise
    };
    enum class Boundary { None, Part, End };
    Boundary boundaryAt(std::string_view head, long long length, std::size_t& level) const;
    bool headerLineInBlock(std::string_view head, long long length) const;
    void advanceOver(std::string_view head, long long length, bool kept);
    void takeHeaderLine(std::string_view head, long long length);
    bool attachedMessageFollows() const;
    enum class Declared { Multipart, Message, Other };
    void endBlock();
    Declared applyContentType();
    bool invalidContentType(const char* text);
    void openMultipart(const char* contentType);
    void startBlock(bool headers, bool inDigest = false);

    std::vector<Multipart> open_;  // the multiparts open, the innermost last
    bool inHeaders_ = true;
    bool inDigest_ = false;  // the block is that of a part of a multipart/digest
    Field contentType_;  // the last one
    Field encoding_;     // the first one
    Field* folding_ = nullptr;  // the field that a folded line goes on
    // For a part of a digest: parser options that tell when a Content-Type
    // is invalid (the part is then a message), made when first needed.
    GMimeParserOptions* checking_ = nullptr;
    bool invalid_ = false;
};

}  // namespace mime
