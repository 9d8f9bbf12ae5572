#pragma once
// The decoding of one input, whatever runs around it (one file, a batch, a
// message of an mbox file): the text that the window's editor would receive
// for it, in the output code that the options ask for, written to a
// descriptor. Mail and form files go through TDecoder::Execute, plain-text
// files line by line through ConvertString, as the window does. Every input
// of every kind of run (a file, standard input, a file found in a folder, a
// message of an mbox file) is decoded here, so a mode of decoding that the
// options ask for is chosen here once for all of them.

#include <string>

struct CliOptions;
class InputSource;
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

// KIND CODE NAME, as --detect prints it; false (with a message) when the
// input changed while it was read.
bool detectInput(TDecoder& decoder, const InputSource& input, const std::string& name, std::string& line,
                 std::string& messages);
