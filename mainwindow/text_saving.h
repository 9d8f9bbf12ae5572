// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What Save and AutoSave write, and how they write it.
//
// A saved file is Shift JIS text, every line followed by CR LF. Text that
// has not been edited since it was decoded is written as the decoded bytes
// themselves, so nothing is lost to a round trip through Unicode (bytes that
// are no Shift JIS, or the NEC and IBM forms of one character, come back as
// they were). Edited text is encoded anew, line by line; a line that still
// shows exactly as a decoded line keeps that line's bytes. Characters that
// Shift JIS cannot hold are listed instead, and then nothing is written.
//
// Files are replaced through a temporary file beside them that is renamed
// into place once it is complete, so a failed or interrupted save never
// leaves a cut-off file under the user's name.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of the editor's text: "\n" ends a line; a last line without an
// end counts when it is not empty (as splitEditorLines does for bytes).
QStringList editorTextLines(const QString& text);

// Decoded lines as a saved file holds them: each followed by CR LF.
std::string savedBytes(const std::vector<std::string>& lines);

struct UnencodableCharacter {
    char32_t codePoint = 0;
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
};

struct EncodedText {
    std::string bytes;  // complete only when nothing is unencodable
    // The first characters that Shift JIS cannot hold, in text order (at
    // most kListedUnencodable of them), and how many there are in all.
    std::vector<UnencodableCharacter> unencodable;
    std::size_t unencodableCount = 0;
    static constexpr std::size_t kListedUnencodable = 8;
};

// Encodes the editor's lines as Shift JIS. A line equal to the decoded line
// at the same place, or else to any decoded line as the editor shows it,
// keeps that decoded line's bytes.
EncodedText encodeEditedText(const QStringList& lines, const std::vector<std::string>& decodedLines);

// The message box text that names the characters of `text.unencodable`.
QString unencodableMessage(const EncodedText& text);

// Writes `bytes` to the file `path` (as the window shows names, see
// platform::decodeFileName), replacing a file of that name without asking:
// the bytes go to a new file in the same folder, which is flushed to disk
// and then renamed over `path`. A file that is replaced keeps its
// permissions; a symbolic link is followed. False when the file could not be
// written; `error` then says why, and `path` is as it was.
bool writeFileReplacing(const QString& path, std::string_view bytes, QString& error);
