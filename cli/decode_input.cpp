#include "cli/decode_input.h"

#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "cli/mime_output.h"
#include "cli/options.h"
#include "cli/utf8_writer.h"
#include "decoder/tdecoder.h"
#include "decoder/text_lines.h"

#include <cerrno>
#include <cstdint>
#include <optional>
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

    void operator()(const std::string& text, const std::string& /*caption*/, unsigned /*flags*/)
    {
        const int error = errno;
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
    if (!options.toUtf8)
        return convertTextStream(decoder, input.readPath(), [&](std::string_view s) { out.write(s.data(), s.size()); });
    Utf8Writer utf8(out);
    const bool ok = convertTextStream(decoder, input.readPath(), [&](std::string_view s) { utf8.write(s.data(), s.size()); });
    utf8.finish();
    return ok;
}

// The end of every input's decoding: the text written whole, and the input
// the same as when it was opened.
bool finishInput(const InputSource& input, const std::string& name, FdWriter& writer, bool ok, std::string& messages)
{
    if (!writer.flush()) {
        if (ok)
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
    if (options.toUtf8) {
        Utf8Writer utf8(writer);
        utf8.write(text.data(), text.size());
        utf8.finish();
    } else {
        writer.write(text.data(), text.size());
    }
    return true;
}

}  // namespace

bool decodeInput(TDecoder& decoder, const InputSource& input, const std::string& name, const CliOptions& options,
                 int out, std::string& messages)
{
    if (options.mime) {
        FdWriter writer(out);
        const bool read = renderMimeInput(input, name, options, writer, messages);
        return finishInput(input, name, writer, read, messages);
    }
    if (FdWriter writer(out); !input.readsOnce() && decodedInMemory(decoder, input, options, writer))
        return finishInput(input, name, writer, true, messages);

    MessageCollector collector{input, name, messages};
    decoder.onMessage = std::ref(collector);
    decoder.fromFile = input.readPath();
    decoder.fromCode = codeName(options.code);
    decoder.toCode = "SJIS";

    FdWriter writer(out);
    // UTF-8: converted as the decoder hands its output over (a long output
    // on a thread of the decoder's own, beside the decoding).
    std::optional<Utf8Writer> utf8;
    if (options.toUtf8) {
        utf8.emplace(writer);
        decoder.toSink = [&](const unsigned char* data, std::size_t size) {
            if (decoder.toSinkGetsUtf8())
                writer.write(data, size);
            else
                utf8->write(reinterpret_cast<const char*>(data), size);
            return true;
        };
        // A regular file can be cut back to where this input's text began,
        // so a mail may be decoded as JIS at once, as for Shift JIS output.
        const off_t start = writer.regularFileOffset();
        if (start >= 0) {
            decoder.utf8Of = utf8OfShiftJis;  // a 7-bit mail then goes to UTF-8 straight away
            decoder.toSinkRestart = [&, start] {
                utf8->finish();
                if (!writer.truncateTo(start))
                    return false;
                utf8.emplace(writer);
                return true;
            };
        }
    } else {
        decoder.toDescriptor = out;
    }
    errno = 0;
    if (!input.readsOnce())
        decoder.Execute();
    else if (!decoder.ExecuteStream(input.prefix(), input.streamDescriptor()))
        collector(decoder_messages::kSystemError, decoder_messages::kCaption, 0);  // not settled after all
    if (utf8)
        utf8->finish();
    decoder.toDescriptor = -1;
    decoder.toSink = nullptr;
    decoder.toSinkRestart = nullptr;
    decoder.utf8Of = nullptr;

    bool ok = !collector.failed;
    if (ok && decoder.lastKind() == "NOURL" && !convertPlainText(decoder, input, options, writer)) {
        messages += cli_messages::systemError(name, cli_messages::reasonOf(errno));
        ok = false;
    }
    decoder.onMessage = writeMessageToStandardError;
    return finishInput(input, name, writer, ok, messages);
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
