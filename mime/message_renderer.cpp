// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/message_renderer.h"

#include "mime/header_text.h"
#include "mime/html_text.h"
#include "mime/part_text_decoder.h"
#include "mime/rendered_text.h"
#include "mime/utf8_decoder.h"

#include <gmime/gmime.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace mime {
namespace {

// Writes a parsed message to a RenderedText as headers followed by its parts. renderObject picks a
// method by the kind of each part; multiparts and attached messages lead back into it, so the tree
// is walked depth first, in order. Part contents flow through ContentReader, which undoes the
// transfer encoding block by block, then for text through a PartTextDecoder and, for HTML, an
// HtmlText. What the reader and the decoder have to report is known only after the last block, so
// their notes follow the text.
constexpr std::size_t kBlock = 256 * 1024;
constexpr const char* kHeaders[] = {"From", "To", "Cc", "Date", "Subject"};

bool isType(GMimeObject* object, const char* type, const char* subtype)
{
    GMimeContentType* ct = g_mime_object_get_content_type(object);
    return ct && g_mime_content_type_is_type(ct, type, subtype);
}

std::string mimeTypeOf(GMimeObject* object)
{
    GMimeContentType* ct = g_mime_object_get_content_type(object);
    if (!ct)
        return "application/octet-stream";
    char* s = g_mime_content_type_get_mime_type(ct);
    const std::string type = s ? s : "application/octet-stream";
    g_free(s);
    // A type is ASCII, but a damaged header can put any bytes there.
    return shownOnOneLine(type);
}

bool markedAsAttachment(GMimeObject* object)
{
    GMimeContentDisposition* d = g_mime_object_get_content_disposition(object);
    return d && g_mime_content_disposition_is_attachment(d);
}

// A comma goes before a digit when the number of digits left, that one included, is a multiple of
// three: 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left), giving 1,234,567.
std::string withSeparators(unsigned long long n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

bool base64Byte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Reads a part's content a block at a time with its transfer encoding
// undone, counting what base64 had to skip.
class ContentReader {
public:
    // The stream is borrowed from the part, the filter is owned. A part without content leaves
    // stream_ null, and read then delivers just the empty last block.
    explicit ContentReader(GMimePart* part)
    {
        GMimeDataWrapper* content = g_mime_part_get_content(part);
        if (!content)
            return;
        stream_ = g_mime_data_wrapper_get_stream(content);
        encoding_ = g_mime_data_wrapper_get_encoding(content);
        // More than one reader may go over a part, as blank does before renderText, so each starts
        // at the beginning.
        if (stream_)
            g_mime_stream_reset(stream_);
        // Other encodings get no filter; their bytes go to the caller as stored.
        if (encoding_ == GMIME_CONTENT_ENCODING_BASE64 || encoding_ == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
            encoding_ == GMIME_CONTENT_ENCODING_UUENCODE)
            filter_ = g_mime_filter_basic_new(encoding_, FALSE);
    }
    ~ContentReader()
    {
        if (filter_)
            g_object_unref(filter_);
    }
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    // Calls `use(bytes, atEnd)` for every block, the last with atEnd; a
    // `use` that returns false stops the reading there.
    template <typename Use>
    void read(Use use)
    {
        const auto more = [&use](std::string_view bytes, bool atEnd) {
            if constexpr (std::is_void_v<std::invoke_result_t<Use&, std::string_view, bool>>) {
                use(bytes, atEnd);
                return true;
            } else {
                return static_cast<bool>(use(bytes, atEnd));
            }
        };
        std::vector<char> block(kBlock);
        while (stream_) {
            const ssize_t n = g_mime_stream_read(stream_, block.data(), kBlock);
            if (n <= 0)
                break;
            // Counted on the raw bytes, since the filter's output no longer shows what it dropped.
            if (encoding_ == GMIME_CONTENT_ENCODING_BASE64)
                countBase64(block.data(), static_cast<std::size_t>(n));
            if (!filter_) {
                if (!more(std::string_view(block.data(), static_cast<std::size_t>(n)), false))
                    return;
                continue;
            }
            // The output lies in the filter's own buffer, which its next call may overwrite, so
            // `use` has to be done with the bytes before it returns.
            char* out;
            std::size_t outLength, outPrespace;
            g_mime_filter_filter(filter_, block.data(), static_cast<std::size_t>(n), 0, &out, &outLength, &outPrespace);
            if (!more(std::string_view(out, outLength), false))
                return;
        }
        // Flushes what the filter still holds; without a filter the last block is empty. Either
        // way `use` sees atEnd once, even for a part with no bytes, unless it stopped the reading
        // earlier.
        if (filter_) {
            char* out;
            std::size_t outLength, outPrespace;
            g_mime_filter_complete(filter_, nullptr, 0, 0, &out, &outLength, &outPrespace);
            more(std::string_view(out, outLength), true);
        } else {
            more(std::string_view(), true);
        }
    }

    // What went wrong with the transfer encoding, in the reader's words.
    std::string problem() const
    {
        if (encoding_ != GMIME_CONTENT_ENCODING_BASE64)
            return {};
        // One message at most: skipped characters go before a cut-off end. Six digits such as
        // "QUJDRA" leave 6 % 4 = 2, a quantum that was never filled.
        if (skipped_ > 0)
            return "base64 の中の不正な文字 " + withSeparators(skipped_) + " 個を読み飛ばしました";
        if (base64Digits_ % 4 != 0)
            return "base64 のデータが途中で切れています";
        return {};
    }

private:
    // The counts and padded_ carry over from block to block, so a quantum may straddle two.
    // Padding counts as a digit: "QUI=" makes four, a whole quantum.
    void countBase64(const char* p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            if (padded_ && c != '=' && base64Byte(c)) {
                padded_ = false;  // a new quantum after padding: some mailers join encoded pieces
                base64Digits_ = 0;
            }
            if (base64Byte(c))
                ++base64Digits_;
            else if (c == '=') {
                ++base64Digits_;
                padded_ = true;
            } else if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
                ++skipped_;
        }
    }

    GMimeStream* stream_ = nullptr;
    GMimeFilter* filter_ = nullptr;
    GMimeContentEncoding encoding_ = GMIME_CONTENT_ENCODING_DEFAULT;
    unsigned long long base64Digits_ = 0;
    unsigned long long skipped_ = 0;
    bool padded_ = false;
};

// True when a part holds nothing but blanks and line ends: a plain-text
// alternative that some mailers leave empty beside the HTML one.
bool blank(GMimePart* part)
{
    bool blank = true;
    ContentReader(part).read([&](std::string_view bytes, bool) {
        // An empty last block finds nothing and so counts as blank; a part with text does not have
        // its answer overwritten by it, because reading has stopped by then.
        blank = bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
        return blank;  // read on only while all is blank
    });
    return blank;
}

}  // namespace

bool shownAsText(GMimeObject* object)
{
    // Tested first because renderObject casts to GMIME_PART on the strength of this answer.
    if (!GMIME_IS_PART(object) || markedAsAttachment(object))
        return false;
    return isType(object, "text", "*") || isType(object, "message", "delivery-status") ||
           isType(object, "message", "disposition-notification");
}

void MessageRenderer::note(const std::string& text)
{
    out_.finishLine();
    out_.line("[注意] " + text);
}

void MessageRenderer::renderHeaders(GMimeObject* object)
{
    for (const char* name : kHeaders) {
        GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
        if (!header)
            continue;
        out_.line(std::string(name) + ": " + oneLine(headerText(options_, object, name)));
    }
    out_.write("\n");
}

void MessageRenderer::renderMessage(GMimeMessage* message, int depth)
{
    // An attached message counts its blocks afresh, so its first one gets no empty line;
    // afterwards the flag of the message around it comes back.
    const bool outer = std::exchange(blockShown_, false);
    renderHeaders(GMIME_OBJECT(message));
    GMimeObject* body = g_mime_message_get_mime_part(message);
    if (body)
        renderObject(body, depth);
    blockShown_ = outer;
}

void MessageRenderer::startBlock()
{
    out_.finishLine();
    if (blockShown_)
        out_.write("\n");
    blockShown_ = true;
}

void MessageRenderer::renderObject(GMimeObject* object, int depth)
{
    if (GMIME_IS_MULTIPART(object)) {
        if (isType(object, "multipart", "alternative"))
            renderAlternative(GMIME_MULTIPART(object), depth);
        else
            renderMultipart(GMIME_MULTIPART(object), depth);
    } else if (GMIME_IS_MESSAGE_PART(object)) {
        renderEmbedded(object, depth);
    } else if (shownAsText(object)) {
        renderText(GMIME_PART(object), isType(object, "text", "html"));
    } else {
        renderAttachment(object);
    }
}

void MessageRenderer::renderMultipart(GMimeMultipart* multipart, int depth)
{
    const int count = g_mime_multipart_get_count(multipart);
    // depth counts attached messages, not multiparts, so it is passed on unchanged.
    for (int i = 0; i < count; ++i)
        renderObject(g_mime_multipart_get_part(multipart, i), depth);
}

void MessageRenderer::renderAlternative(GMimeMultipart* multipart, int depth)
{
    const int count = g_mime_multipart_get_count(multipart);
    GMimeObject* chosen = nullptr;
    // Order of choice: the first plain text with something in it, then the first HTML or multipart
    // (which may hold the HTML with its images), then the last alternative. With a blank
    // text/plain at 0 and text/html at 1, this loop finds nothing and the next picks 1.
    for (int i = 0; i < count && !chosen; ++i) {
        GMimeObject* part = g_mime_multipart_get_part(multipart, i);
        if (isType(part, "text", "plain") && !markedAsAttachment(part) && GMIME_IS_PART(part) && !blank(GMIME_PART(part)))
            chosen = part;
    }
    for (int i = 0; i < count && !chosen; ++i) {
        GMimeObject* part = g_mime_multipart_get_part(multipart, i);
        if (isType(part, "text", "html") || GMIME_IS_MULTIPART(part))
            chosen = part;
    }
    if (!chosen && count > 0)
        chosen = g_mime_multipart_get_part(multipart, count - 1);
    if (chosen)
        renderObject(chosen, depth);
}

void MessageRenderer::renderEmbedded(GMimeObject* object, int depth)
{
    GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    startBlock();
    // The outermost message has depth 0, so from depth 31 an attached one is still shown, as level
    // 32, and from 32 just the note comes out.
    if (depth + 1 > kMaxDepth) {
        note("添付されたメッセージの入れ子が深すぎるため、これより内側は表示しません");
        return;
    }
    out_.line("┌─ 添付されたメッセージ (" + mimeTypeOf(object) + ")");
    out_.pushPrefix("│ ");
    if (message)
        renderMessage(message, depth + 1);
    else
        note("添付されたメッセージが空です");
    // The last line is ended while the prefix is still pushed, so that the closing line starts on
    // its own, outside the frame.
    out_.finishLine();
    out_.popPrefix();
    out_.line("└─");
}

void MessageRenderer::renderText(GMimePart* part, bool html)
{
    GMimeContentType* ct = g_mime_object_get_content_type(GMIME_OBJECT(part));
    const char* label = ct ? g_mime_content_type_get_parameter(ct, "charset") : nullptr;
    // Plain text goes to the output code at once, line ends as they came;
    // HTML is read as UTF-8 with LF line ends.
    PartTextDecoder decoder(label ? label : "", html ? OutputCode::Utf8 : out_.code(),
                            html ? PartTextDecoder::LineEnds::LineFeeds : PartTextDecoder::LineEnds::AsTheyCame);
    HtmlText htmlText;
    ContentReader reader(part);
    std::string text, shown;
    startBlock();
    // atEnd is passed on to both stages, as a block can end in the middle of a character or a tag.
    reader.read([&](std::string_view bytes, bool atEnd) {
        text.clear();
        decoder.decode(bytes, atEnd, text);
        if (html) {
            shown.clear();
            htmlText.feed(text, atEnd, shown);
            out_.write(shown);
        } else {
            out_.writeLines(text);
        }
    });
    out_.finishLine();
    if (const std::string decoderNote = decoder.note(); !decoderNote.empty())
        note(decoderNote);
    if (const std::string problem = reader.problem(); !problem.empty())
        note(problem);
}

void MessageRenderer::renderAttachment(GMimeObject* object)
{
    std::string name = oneLine(partFileName(options_, object));
    if (name.empty())
        name = "(名前なし)";
    // The size is that of the decoded content, so the part is read to its end here, block by block
    // and without keeping it.
    unsigned long long size = 0;
    std::string problem;
    if (GMIME_IS_PART(object)) {
        ContentReader reader(GMIME_PART(object));
        reader.read([&](std::string_view bytes, bool) { size += bytes.size(); });
        problem = reader.problem();
    }
    // No startBlock here: attachment lines follow one another without an empty line, and do not
    // count as a shown block.
    out_.finishLine();
    out_.line("[添付ファイル] " + name + " (" + mimeTypeOf(object) + ", " + withSeparators(size) + " バイト)");
    if (!problem.empty())
        note(problem);
}

}  // namespace mime
