#pragma once
// Decoding one file for the editor, the way every conversion command does
// it: detect the kind and code, then for mail and form data let the decoder
// write the view temporary file and read it back as lines; for anything
// else convert the file line by line. The temporary file is gone afterwards.

#include "mainwindow/input_code.h"

#include <cstddef>
#include <string>
#include <vector>

class TDecoder;

struct ConversionResult {
    std::vector<std::string> lines;  // Shift JIS bytes, one string per line
    // False when the decoder's output could not be read back (it reported its
    // own failure first); `failure` then says what went wrong.
    bool completed = true;
    std::string failure;
};

// `path` is the file, `temporaryPath` the view temporary file.
ConversionResult convertFileForEditor(TDecoder& decoder, const std::string& path, InputCode code,
                                      const std::string& temporaryPath);

// The lines of a text as an editor shows them: CR LF, CR and LF each end a
// line; a last line without an end counts when it is not empty.
std::vector<std::string> splitEditorLines(const std::string& text);

// The lines of a file, split as splitEditorLines splits its whole text, read
// a block of `blockSize` bytes at a time so that the text is held once, as
// lines. False when the file cannot be opened or read; `lines` then holds
// the lines read so far.
bool readEditorLines(const std::string& path, std::vector<std::string>& lines, std::size_t blockSize = 1 << 20);

// The path of the view temporary file, "$$$1.$$$" in the private folder.
std::string viewTemporaryPath();
