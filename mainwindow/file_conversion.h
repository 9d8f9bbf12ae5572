// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Decoding one file for the editor, the way every conversion command does
// it: detect the kind and code, then for mail and form data let the decoder
// write the view temporary file; for anything else convert the file line by
// line. The temporary file is gone afterwards.
//
// Mail and form data are decoded on a thread of their own into the view
// temporary file, whose name is removed at once, so that the beginning of
// the text can be shown while the rest is decoded. Where that file cannot
// be made, the decoder is left to make it (and to say that it cannot),
// unless the private folder, or what stands under the file's name, is not
// ours alone: then nothing is decoded and `failure` says why.

#include "mainwindow/background_decoding.h"
#include "mainwindow/decoded_text.h"
#include "mainwindow/input_code.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TDecoder;

struct ConversionResult {
    // The Shift JIS text; complete unless `decoding` still writes it.
    std::shared_ptr<DecodedText> text = std::make_shared<DecodedText>();
    // The decoding that is still writing `text`, if any; the decoder is its
    // own until it has been waited for.
    std::unique_ptr<BackgroundDecoding> decoding;
    // False when the decoder's output could not be read back (it reported its
    // own failure first) or the view temporary file was not to be made;
    // `failure` then says what went wrong, as UTF-8 text.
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

// Removes the view temporary file `path` (a file or a link, never a
// folder) if it is there, unless it lies in
// a private folder that is not ours alone (a link to another folder, say),
// where nothing is removed.
void removeViewTemporaryFile(const std::string& path);
