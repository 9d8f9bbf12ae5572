// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Reads a text file line by line, as the plain-text path of the window
// does: a line ends at CR LF, which is not part of it (a lone CR or LF is
// part of the line); a byte 0x1A ends the file; a last line without CR LF
// counts when it is not empty.
//
// The piece-wise readers hold no more than a buffer of the file whatever the
// length of its lines; the line-wise ones hold one whole line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Calls `piece` with the bytes of each line in one or more consecutive
// pieces; `lineEnds` is true on the last piece of a line (an empty line is
// one empty piece). Returns false when the file cannot be opened or a read
// fails; the pieces before the failure have been delivered.
bool forEachTextPiece(const std::string& path, const std::function<void(std::string_view piece, bool lineEnds)>& piece);

// Calls `line` for each whole line. Fails as forEachTextPiece does.
bool forEachTextLine(const std::string& path, const std::function<void(std::string_view)>& line);

class TDecoder;

// Each line of `path` through decoder.ConvertString, followed by CR LF.
// The caller sets fromCode and toCode.
bool convertTextLines(TDecoder& decoder, const std::string& path, const std::function<void(std::string_view)>& sink);

// The same bytes as convertTextLines, handed on in pieces: a line longer
// than `cutAt` bytes is converted a part at a time, cut only where
// ConvertString gives for the parts what it gives for the whole line.
bool convertTextStream(TDecoder& decoder, const std::string& path, const std::function<void(std::string_view)>& sink,
                       std::size_t cutAt = std::size_t{1} << 20);
