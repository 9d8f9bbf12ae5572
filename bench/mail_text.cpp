// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/mail_text.h"

#include "bench/ascii_words.h"
#include "bench/jis_characters.h"

namespace {

// Writes random ISO-2022-JP mails, either quoted-printable with soft breaks or as plain 7-bit
// lines. appendMessage puts the headers first and then the body lines, each a mix of Japanese
// segments and ASCII words. appendSegment and appendWords share the caller's column by reference
// and move it on by what they add, which is how appendBodyLine knows when a line is full.
constexpr const char* kOpenSegment = "\x1B$B";
constexpr const char* kCloseSegment = "\x1B(B";
constexpr std::size_t kEscapeLength = 3;

}  // namespace

MailText::MailText(std::uint64_t seed, bool softBreaksInSegments) : random_(seed), softBreaks_(softBreaksInSegments) {}

void MailText::appendMessage(std::string& out)
{
    appendHeaders(out);
    const unsigned lines = random_.between(8, 40);
    for (unsigned i = 0; i < lines; ++i)
        appendBodyLine(out);
    out += "\r\n";
}

void MailText::appendHeaders(std::string& out)
{
    ++messageNumber_;
    out += "From: user" + std::to_string(random_.below(1000)) + "@example.jp\r\n";
    out += "To: info@example.co.jp\r\n";
    out += "Subject: ";
    std::size_t column = 9;
    // The width of 200 keeps the subject on one line: at most 9 + 3 + 12 * 2 + 3 = 39 columns are
    // needed.
    appendSegment(out, column, 200, random_.between(3, 12));
    out += "\r\n";
    out += "Date: Mon, " + std::to_string(1 + random_.below(28)) + " Apr 2024 1" + std::to_string(random_.below(10)) +
           ":" + std::to_string(10 + random_.below(50)) + ":00 +0900\r\n";
    out += "Message-ID: <" + std::to_string(messageNumber_) + "." + std::to_string(random_.below(100000)) +
           "@example.jp>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=ISO-2022-JP\r\n";
    out += softBreaks_ ? "Content-Transfer-Encoding: quoted-printable\r\n" : "Content-Transfer-Encoding: 7bit\r\n";
    // The empty line ends the headers; what follows is the body.
    out += "\r\n";
}

// Mostly Japanese lines with some ASCII in them; now and then a line of
// ASCII only or an empty line.
void MailText::appendBodyLine(std::string& out)
{
    const unsigned roll = random_.below(100);
    if (roll < 5) {
        out += "\r\n";
        return;
    }
    const std::size_t width = random_.between(64, 76);
    std::size_t column = 0;
    const bool asciiOnly = roll < 20;
    // Eight columns are the least a segment takes: two escapes of 3 and one pair of 2.
    while (column + 8 < width) {
        if (asciiOnly || random_.percent(30)) {
            appendWords(out, column, width);
        } else {
            // One segment in four is long enough to run into the next line.
            const unsigned pairs = random_.percent(25) ? random_.between(30, 90) : random_.between(2, 20);
            appendSegment(out, column, width, pairs);
        }
    }
    out += "\r\n";
}

void MailText::appendSegment(std::string& out, std::size_t& column, std::size_t width, unsigned pairs)
{
    out += kOpenSegment;
    column += kEscapeLength;
    for (unsigned i = 0; i < pairs; ++i) {
        // Room for the pair and the "=" of a soft break, or for the closing escape.
        if (column + 2 + (softBreaks_ ? 1 : kEscapeLength) > width) {
            // With soft breaks the segment stays open across the line end, since decoding the
            // quoted-printable text joins the two lines again. Without them each line has to
            // return to ASCII before its CR LF and open a new segment after it.
            if (softBreaks_) {
                out += "=\r\n";
                column = 0;
            } else {
                out += kCloseSegment;
                out += "\r\n";
                out += kOpenSegment;
                // The new line already holds the opening escape.
                column = kEscapeLength;
            }
        }
        appendJis(out, pickJisCharacter(random_));
        column += 2;
    }
    out += kCloseSegment;
    column += kEscapeLength;
}

void MailText::appendWords(std::string& out, std::size_t& column, std::size_t width)
{
    const unsigned words = random_.between(1, 4);
    // Ten columns hold a blank and the longest word of 9 letters, so a word always ends before the
    // width.
    for (unsigned i = 0; i < words && column + 10 < width; ++i) {
        const std::size_t before = out.size();
        out += ' ';
        appendAsciiWord(out, random_);
        column += out.size() - before;
    }
    // Within ten columns of the width no word is added, and in a line of ASCII only just this
    // punctuation moves the column. The loop in appendBodyLine needs it to come to an end there.
    if (random_.percent(20)) {
        out += random_.percent(50) ? ',' : '.';
        ++column;
    }
}
