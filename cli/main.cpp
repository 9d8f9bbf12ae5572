// sorafumi-decode: the decoder without a window.
//
//   sorafumi-decode --detect FILE...      KIND CODE FILE for each file
//   sorafumi-decode [--code C] [--to T] [-o OUT] FILE
//                                         the text the window's editor receives
//   sorafumi-decode --mime [--to T] [-o OUT] FILE
//                                         the whole mail message rendered

#include "cli/destination.h"
#include "cli/mime_output.h"
#include "cli/options.h"
#include "cli/utf8_writer.h"
#include "decoder/byte_io.h"
#include "decoder/tdecoder.h"
#include "decoder/text_lines.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

constexpr int kOk = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

const char* const kHelp =
    "Turns Japanese mail text (ISO-2022-JP) and URL-encoded form data (Shift JIS,\n"
    "EUC-JP or JIS) into Shift JIS text.\n\n"
    "  --detect          print KIND CODE FILE for each file (KIND: MAIL, FORM, NOURL)\n"
    "  --code CODE       input code: auto (detected, the default), sjis, euc, jis\n"
    "  --mime            render the whole mail message: headers, text parts in every\n"
    "                    charset, one line per attachment (input code options ignored)\n"
    "  --to sjis|utf-8   output code (default sjis)\n"
    "  -o OUT            write to OUT instead of standard output\n"
    "  --help, --version\n\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";

// A decoder whose messages go to standard error and are remembered.
struct CliDecoder : TDecoder {
    bool reportedFailure = false;
    CliDecoder()
    {
        onMessage = [this](const std::string& text, const std::string& caption, unsigned flags) {
            writeMessageToStandardError(text, caption, flags);
            reportedFailure = true;
        };
    }
};

bool readable(const std::string& path)
{
    InputFile probe;
    return probe.open(path, false);
}

std::string codeName(const std::string& option)
{
    if (option == "sjis") return "SJIS";
    if (option == "euc") return "EUC";
    if (option == "jis") return "JIS";
    return "AUTO";
}

int detect(const std::vector<std::string>& files)
{
    CliDecoder decoder;
    int status = kOk;
    for (const std::string& file : files) {
        if (!readable(file)) {
            decoder.onMessage(decoder_messages::missingFile(file), decoder_messages::kCaption,
                              decoder_messages::kIconError);
            status = kFileError;
            continue;
        }
        std::string kind, code;
        decoder.fromFile = file;
        decoder.DetectKindAndCode(kind, code);
        std::cout << kind << ' ' << code << ' ' << file << '\n';
    }
    std::cout.flush();
    return std::cout ? status : kFileError;
}

// Runs Execute into `fd`, turning its Shift JIS into UTF-8 on the way when asked.
void executeInto(CliDecoder& decoder, int fd, bool toUtf8, OutputFile& out)
{
    if (!toUtf8) {
        decoder.toDescriptor = fd;
        decoder.Execute();
        return;
    }
    std::FILE* scratch = std::tmpfile();  // unnamed: gone with the process, whatever happens
    if (!scratch) {
        decoder.onMessage(decoder_messages::kSystemError, decoder_messages::kCaption, decoder_messages::kIconError);
        return;
    }
    const int unnamed = ::fileno(scratch);
    decoder.toDescriptor = unnamed;
    decoder.Execute();
    Utf8Writer utf8(out);
    char buffer[64 * 1024];
    ::lseek(unnamed, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(unnamed, buffer, sizeof buffer)) > 0;)
        utf8.write(buffer, static_cast<std::size_t>(n));
    utf8.finish();
    std::fclose(scratch);
}

int decode(const CliOptions& options)
{
    const std::string& file = options.files.front();
    CliDecoder decoder;
    if (!readable(file)) {
        decoder.onMessage(decoder_messages::missingFile(file), decoder_messages::kCaption,
                          decoder_messages::kIconError);
        return kFileError;
    }
    Destination destination;
    if (!destination.open(options.output)) {
        decoder.onMessage(decoder_messages::kSystemError, decoder_messages::kCaption, decoder_messages::kIconError);
        std::cerr << "sorafumi-decode: " << destination.error() << '\n';
        return kFileError;
    }

    // Execute detects the file itself; for a plain-text file it decodes
    // nothing, and the lines are converted from the code chosen or detected.
    decoder.fromFile = file;
    decoder.fromCode = codeName(options.code);
    decoder.toCode = "SJIS";
    OutputFile out;
    out.attach(destination.descriptor());
    executeInto(decoder, destination.descriptor(), options.toUtf8, out);
    bool readOk = true;
    if (decoder.lastKind() == "NOURL") {
        if (options.code == "auto")
            decoder.fromCode = decoder.lastCode();
        Utf8Writer utf8(out);
        readOk = convertTextLines(decoder, file, [&](std::string_view line) {
            if (options.toUtf8)
                utf8.write(line.data(), line.size());
            else
                out.write(reinterpret_cast<const byte*>(line.data()), line.size());
        });
        utf8.finish();
    }
    const bool written = out.close();
    if (!readOk || !written)
        decoder.onMessage(decoder_messages::kSystemError, decoder_messages::kCaption, decoder_messages::kIconError);
    if (decoder.reportedFailure) {
        destination.abandon();
        return kFileError;
    }
    if (!destination.commit()) {
        std::cerr << "sorafumi-decode: " << destination.error() << '\n';
        return kFileError;
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "sorafumi-decode: " << error << '\n' << kUsage << '\n';
        return kUsageError;
    }
    switch (options->action) {
    case CliOptions::Action::Help:
        std::cout << kUsage << "\n\n" << kHelp;
        return kOk;
    case CliOptions::Action::Version:
        std::cout << "sorafumi-decode " SORAFUMI_VERSION "\n";
        return kOk;
    case CliOptions::Action::Detect:
        return detect(options->files);
    case CliOptions::Action::Decode:
        break;
    }
    if (options->mime)
        return renderMimeOutput(*options);
    return decode(*options);
}
