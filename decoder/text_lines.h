#pragma once
// Reads a text file line by line, as the plain-text path of the window
// does: a line ends at CR LF, which is not part of it (a lone CR or LF is
// part of the line); a byte 0x1A ends the file; a last line without CR LF
// counts when it is not empty.

#include <functional>
#include <string>
#include <string_view>

// Calls `line` for each line. Returns false when the file cannot be opened
// or a read fails; the lines before the failure have been delivered.
bool forEachTextLine(const std::string& path, const std::function<void(std::string_view)>& line);

class TDecoder;

// Each line of `path` through decoder.ConvertString, followed by CR LF.
// The caller sets fromCode and toCode.
bool convertTextLines(TDecoder& decoder, const std::string& path, const std::function<void(std::string_view)>& sink);
