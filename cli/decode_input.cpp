#include "cli/decode_input.h"

#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "cli/mime_output.h"
#include "cli/options.h"
#include "cli/text_writer.h"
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
    const bool ok = convertTextStream(decoder, input.readPath(), [&](std::string_view s) { text.write(s.data(), s.size()); });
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

// A mail or form input decoded from memory, as Execute would decode its
// file, and its text handed to `writer`. False, with nothing written, when
// the input is plain text, larger than InputSource::kReadAtOnce or could
// not be read whole: the caller then decodes it from the file.
bool decodedInMemory(TDecoder& decoder, const InputSource& input, const CliOptions& options, FdWriter& writer)
{
    std::string bytes, text;
    if (!input.readSmall(bytes))
        return false;
    decoder.fromCode = codeName(options.code);
    if (!decoder.Execute(bytes, text))
        return false;
    TextWriter out(writer, options.toUtf8, options.lfLineEnds());
    out.write(text.data(), text.size());
    out.finish();
    return true;
}

// Execute's output: the descriptor itself for the decoded bytes as they are;
// otherwise a sink that turns them into what the options ask for (a long
// output on a thread of the decoder's own, beside the decoding).
void aimOutput(TDecoder& decoder, const CliOptions& options, int out, FdWriter& writer, TextWriter& text)
{
    if (!text.changesBytes()) {
        decoder.toDescriptor = out;
        return;
    }
    decoder.toSink = [&](const unsigned char* data, std::size_t size) {
        if (decoder.toSinkGetsUtf8())
            text.writeInOutputCode(reinterpret_cast<const char*>(data), size);
        else
            text.write(reinterpret_cast<const char*>(data), size);
        return true;
    };
    // A regular file can be cut back to where this input's text began,
    // so a mail may be decoded as JIS at once, as for the descriptor.
    const off_t start = writer.regularFileOffset();
    if (start >= 0) {
        if (options.toUtf8)
            decoder.utf8Of = utf8OfShiftJis;  // a 7-bit mail then goes to UTF-8 straight away
        decoder.toSinkRestart = [&, start] {
            text.finish();
            if (!writer.truncateTo(start))
                return false;
            text.restart();
            return true;
        };
    }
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
    if (FdWriter writer(out); !input.readsOnce() && decodedInMemory(decoder, input, options, writer))
        return finishInput(input, name, writer, true, messages, outputError);

    MessageCollector collector{input, name, messages};
    decoder.onMessage = std::ref(collector);
    decoder.fromFile = input.readPath();
    decoder.fromCode = codeName(options.code);
    decoder.toCode = "SJIS";

    FdWriter writer(out);
    TextWriter text(writer, options.toUtf8, options.lfLineEnds());
    aimOutput(decoder, options, out, writer, text);
    const std::size_t messagesBefore = messages.size();
    errno = 0;
    if (!input.readsOnce())
        decoder.Execute();
    else if (!decoder.ExecuteStream(input.prefix(), input.streamDescriptor()))
        collector(decoder_messages::kSystemError, decoder_messages::kCaption, 0);  // not settled after all
    text.finish();
    decoder.toDescriptor = -1;
    decoder.toSink = nullptr;
    decoder.toSinkRestart = nullptr;
    decoder.utf8Of = nullptr;

    bool ok = !collector.failed;
    if (!ok && outputError && decoder.outputFailed()) {
        messages.resize(messagesBefore);  // the output is named by the caller
        *outputError = collector.error;
    }
    if (ok && decoder.lastKind() == "NOURL" && !convertPlainText(decoder, input, options, writer)) {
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
