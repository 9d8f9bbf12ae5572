#pragma once
// A long text handed out in pieces, each ending at a line end, so that an
// editor can take it piece by piece and end up with the same text as from
// one setPlainText of the whole. A piece holds whole lines of about
// `budget` bytes (characters for a QString), at least one line.
//
// Cutting only at line ends keeps a double-byte character in one piece
// (CR and LF are never a second byte in Shift JIS) and keeps CR LF together.

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class DecodedText;

// The next piece; a null QString once the text is used up.
using TextPieces = std::function<QString(std::size_t budget)>;

// The lines of a decoded text, joined by "\n" as the editor shows them,
// taken as the text is written (waiting for the bytes of a piece that are
// still to come).
TextPieces decodedTextPieces(std::shared_ptr<const DecodedText> text);

// True when the first `within` bytes of `text` (waited for, as a piece
// would be) hold a line longer than `longest` bytes, counting a line that
// goes on past them. A look at the bytes, before any of them is turned into
// a QString.
bool hasLongLineWithin(const DecodedText& text, std::size_t within, std::size_t longest);
