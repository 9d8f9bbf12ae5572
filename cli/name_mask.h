// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A mask in the form of the window's file filters: patterns separated by
// ";", each with the wildcards "*" (any run of characters) and "?" (any one
// character), matched against a whole name without regard to letter case;
// blanks around a pattern do not count; "*.*" matches every name, also one
// without a dot; a mask without any pattern matches every name. Every other
// character, brackets and backslashes included, stands for itself. A name
// that begins with a dot (a hidden one) is matched only by a pattern that
// begins with a dot too, as a shell's wildcards leave such names out: "*"
// and "*.*" pass ".profile" over, ".*" takes it.
//
// Names are bytes as the system gives them. Letter case is folded for
// UTF-8 names by the C library's fnmatch in a UTF-8 locale; a name that is
// not UTF-8 is matched byte by byte, folding ASCII letters only.

#include <string>
#include <vector>

class NameMask {
public:
    explicit NameMask(const std::string& mask = "*.*");

    bool matches(const std::string& name) const;
    bool matchesEverything() const { return matchesEverything_; }

private:
    std::vector<std::string> patterns_;  // in fnmatch's form, brackets escaped
    bool matchesEverything_ = false;
};
