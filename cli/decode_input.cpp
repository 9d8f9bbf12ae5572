// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/decode_input.h"

#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "cli/mime_output.h"
#include "cli/options.h"
#include "cli/text_writer.h"
#include "decoder/descriptor_target.h"
#include "decoder/tdecoder.h"
#include "decoder/text_lines.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace {

std::string codeName(const std::string& option)
{
    if (option == "sjis") return "SJIS";
    if (option == "euc") return "EUC";
    if (option == "jis") return "JIS";
    return "AUTO";
}

// The decoder's messages, with the input's own name in place of the path it
// reads and the system's reason added. Remembers that one came.
struct MessageCollector {
    const InputSource& input;
    const std::string& name;
    std::string& messages;
    bool failed = false;
    int error = 0;  // the system's reason of the last one

    void operator()(const std::string& text, const std::string& /*caption*/, unsigned /*flags*/)
    {
        error = errno;
        failed = true;
        const std::string readName = "[" + input.readPath() + "]";
        std::string named = text;
        if (named.rfind(readName, 0) == 0)
            named.replace(0, readName.size(), "[" + name + "]");
        else
            named = "[" + name + "]\r\n" + named;
        messages += cli_messages::line(named, cli_messages::reasonOf(error));
    }
};

// Plain text line by line, in the chosen code or the one detection found.
bool convertPlainText(TDecoder& decoder, const InputSource& input, const CliOptions& options, FdWriter& out)
{
    if (options.code == "auto")
        decoder.fromCode = decoder.lastCode();
    TextWriter text(out, options.toUtf8, options.lfLineEnds());
    const bool ok = convertTextStream(decoder, input.readPath(), [&](std::string_view s) { text.write(s); });
    text.finish();
    return ok;
}

// The end of every input's decoding: the text written whole, and the input
// the same as when it was opened. A text not written whole goes to
// `outputError` where there is one.
bool finishInput(const InputSource& input, const std::string& name, FdWriter& writer, bool ok, std::string& messages,
                 int* outputError)
{
    if (!writer.flush()) {
        if (outputError)
            *outputError = writer.error();
        else if (ok)
            messages += cli_messages::systemError(name, cli_messages::reasonOf(writer.error()));
        ok = false;
    }
    if (ok && !input.unchanged()) {
        messages += cli_messages::systemError(name, cli_messages::kChangedWhileRead);
        ok = false;
    }
    return ok;
}

// Execute of the input into `target`, however it is read: a stream from
// the bytes read so far on, a small file from memory (a few system calls a
// file in a folder of small mails, instead of the score that reading each
// by name more than once takes), any other by name. False for plain text,
// of which nothing is decoded.
bool execute(TDecoder& decoder, const InputSource& input, OutputTarget& target, MessageCollector& collector)
{
    if (input.readsOnce()) {
        if (!decoder.ExecuteStream(input.prefix(), input.streamDescriptor(), target))
            collector(decoder_messages::kSystemError, decoder_messages::kCaption, 0);  // not settled after all
        return true;
    }
    if (std::string bytes; input.readSmall(bytes))
        return decoder.Execute(bytes, target);
    decoder.fromFile = input.readPath();
    return decoder.Execute(target);
}

}  // namespace

bool decodeInput(TDecoder& decoder, const InputSource& input, const std::string& name, const CliOptions& options,
                 int out, std::string& messages, int* outputError)
{
    if (options.mime) {
        FdWriter writer(out);
        const bool read = renderMimeInput(input, name, options, writer, messages);
        return finishInput(input, name, writer, read, messages, outputError);
    }
    MessageCollector collector{input, name, messages};
    decoder.onMessage = std::ref(collector);
    decoder.fromCode = codeName(options.code);
    decoder.toCode = "SJIS";

    // The decoded bytes go to the descriptor as they are; otherwise through
    // the text's conversions.
    FdWriter writer(out);
    TextWriter text(writer, options.toUtf8, options.lfLineEnds());
    DescriptorTarget descriptor(out);
    OutputTarget& target = text.changesBytes() ? static_cast<OutputTarget&>(text) : descriptor;
    const std::size_t messagesBefore = messages.size();
    errno = 0;
    const bool decoded = execute(decoder, input, target, collector);
    text.finish();

    bool ok = !collector.failed;
    if (!ok && outputError && decoder.outputFailed()) {
        messages.resize(messagesBefore);  // the output is named by the caller
        *outputError = collector.error;
    }
    if (ok && !decoded && !convertPlainText(decoder, input, options, writer)) {
        messages += cli_messages::systemError(name, cli_messages::reasonOf(errno));
        ok = false;
    }
    decoder.onMessage = writeMessageToStandardError;
    return finishInput(input, name, writer, ok, messages, outputError);
}

InputSource::PrefixTest readOnceTest(TDecoder& decoder, const CliOptions& options)
{
    if (options.action != CliOptions::Action::Decode || options.mime || options.mbox || options.code == "auto")
        return {};
    return [&decoder](std::string_view prefix) { return decoder.mailSettledBy(prefix); };
}

bool detectInput(TDecoder& decoder, const InputSource& input, const std::string& name, std::string& line,
                 std::string& messages)
{
    std::string kind, code;
    decoder.fromFile = input.readPath();
    decoder.DetectKindAndCode(kind, code);
    if (!input.unchanged()) {
        messages += cli_messages::systemError(name, cli_messages::kChangedWhileRead);
        return false;
    }
    line = kind + ' ' + code + ' ' + name + '\n';
    return true;
}
