#include "cli/mime_output.h"

#include "cli/destination.h"
#include "cli/options.h"
#include "decoder/byte_io.h"
#include "decoder/decoder_messages.h"
#include "mime/mime_render.h"

#include <iostream>

namespace {

constexpr int kOk = 0;
constexpr int kFileError = 1;

void showError(const std::string& text)
{
    writeMessageToStandardError(text, decoder_messages::kCaption, decoder_messages::kIconError);
}

}  // namespace

int renderMimeOutput(const CliOptions& options)
{
    const std::string& file = options.files.front();
    Destination destination;
    if (!destination.open(options.output)) {
        showError(decoder_messages::kSystemError);
        std::cerr << "sorafumi-decode: " << destination.error() << '\n';
        return kFileError;
    }
    OutputFile out;
    out.attach(destination.descriptor());
    std::string error;
    const bool read = mime::renderMessageFile(
        file, options.toUtf8 ? mime::OutputCode::Utf8 : mime::OutputCode::ShiftJis,
        [&](std::string_view bytes) { out.write(reinterpret_cast<const byte*>(bytes.data()), bytes.size()); }, error);
    const bool written = out.close();
    if (!read) {
        showError(decoder_messages::missingFile(file));
        destination.abandon();
        return kFileError;
    }
    if (!written) {
        showError(decoder_messages::kSystemError);
        destination.abandon();
        return kFileError;
    }
    if (!destination.commit()) {
        std::cerr << "sorafumi-decode: " << destination.error() << '\n';
        return kFileError;
    }
    return kOk;
}
