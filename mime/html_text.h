// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// HTML to plain text with libxml2's HTML parser, fed piece by piece (no
// document tree is built, so memory stays small whatever the size of the
// part). Block elements and <br> end lines, runs of blanks in text collapse
// to one blank outside <pre>, the contents of <script>, <style>, <head> and
// <title> are left out, entities and character references come out as their
// characters, and a link to the web or to a mail address is followed by
// where it leads, "text <https://...>", unless its text shows that already. The input is UTF-8 (the part's charset has been decoded
// already); a charset that the page itself declares is ignored.

#include <memory>
#include <string>
#include <string_view>

namespace mime {

class HtmlText {
public:
    HtmlText();
    ~HtmlText();
    HtmlText(const HtmlText&) = delete;
    HtmlText& operator=(const HtmlText&) = delete;

    // Appends the text that the markup so far gives to `text`.
    void feed(std::string_view utf8, bool atEnd, std::string& text);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace mime
