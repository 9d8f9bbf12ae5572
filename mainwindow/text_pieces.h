// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A long text handed out in pieces, each ending at a line end, so that an
// editor can take it piece by piece and end up with the same text as from
// one setPlainText of the whole. A piece holds whole lines of about
// `budget` bytes (characters for a QString), at least one line; only a
// line too long for its reader may end the pieces cut short (see
// decodedTextPieces).
//
// Cutting only at line ends keeps a double-byte character in one piece
// (CR and LF are never a second byte in Shift JIS) and keeps CR LF together.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class DecodedText;

// The next piece; a null QString once the text is used up.
using TextPieces = std::function<QString(std::size_t budget)>;

// The lines of a decoded text, joined by "\n" as the editor shows them,
// taken as the text is written (waiting for the bytes of a piece that are
// still to come).
//
// A line of more than twice `longestLine` bytes, which has more than
// `longestLine` characters whatever they are, is not read to its end: the
// pieces end with one that holds the lines before it and at least
// 2 * longestLine + 2 bytes of it, so that a reader who refuses such lines
// sees one without a QString of the whole line being made.
TextPieces decodedTextPieces(std::shared_ptr<const DecodedText> text, std::size_t longestLine = SIZE_MAX);

// True when the first `within` bytes of `text` (waited for, as a piece
// would be) hold a line longer than `longest` bytes, counting a line that
// goes on past them. A look at the bytes, before any of them is turned into
// a QString; no more than a MiB of them is held at a time, so `within` may
// be the whole text (SIZE_MAX).
bool hasLongLineWithin(const DecodedText& text, std::size_t within, std::size_t longest);
