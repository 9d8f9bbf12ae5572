// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The decoding of one input, whatever runs around it (one file, a batch, a
// message of an mbox file): the text that the window's editor would receive
// for it, in the output code that the options ask for, written to a
// descriptor. Mail and form files go through TDecoder::Execute, plain-text
// files line by line through ConvertString, as the window does. Every input
// of every kind of run (a file, standard input, a file found in a folder, a
// message of an mbox file) is decoded here, so a mode of decoding that the
// options ask for is chosen here once for all of them.

#include "cli/input_source.h"

#include <string>

struct CliOptions;
class TDecoder;

// Decodes `input`, named `name` in messages, into `out`. Message lines are
// appended to `messages`. False when the input could not be decoded whole or
// the text could not be written whole. `decoder` is any decoder of the
// calling thread (its tables are kept from one input to the next). With
// `outputError`, a text that could not be written is no message about the
// input: the system's error number goes there instead, for the caller to
// name the output.
bool decodeInput(TDecoder& decoder, const InputSource& input, const std::string& name, const CliOptions& options,
                 int out, std::string& messages, int* outputError = nullptr);

// How InputSource::open may leave a stream to be read once by the decoding
// that these options ask of `decoder`: where the code is given and the
// stream's first bytes settle that it is mail, decodeInput decodes the mail
// from them on while it reads the stream, and gives the text that a copy of
// the stream would give. Empty (every stream copied) for the other
// decodings: a form or plain text is such only when no ESC $ B follows
// anywhere, and detection of the code, --mime and --mbox read the input
// more than once.
InputSource::PrefixTest readOnceTest(TDecoder& decoder, const CliOptions& options);

// KIND CODE NAME, as --detect prints it; false (with a message) when the
// input changed while it was read.
bool detectInput(TDecoder& decoder, const InputSource& input, const std::string& name, std::string& line,
                 std::string& messages);
