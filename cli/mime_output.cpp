#include "cli/mime_output.h"

#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "mime/mime_render.h"

namespace {

constexpr std::uint64_t kRenderInMemory = 1024 * 1024;

}  // namespace

bool renderMimeInput(const InputSource& input, const std::string& name, const CliOptions& options, FdWriter& out,
                     std::string& messages)
{
    const auto write = [&](std::string_view bytes) { out.write(bytes.data(), bytes.size()); };
    const mime::OutputCode code = options.toUtf8 ? mime::OutputCode::Utf8 : mime::OutputCode::ShiftJis;
    // A small message is read at once; a large one stays in its file, which
    // GMime reads part by part.
    if (std::string bytes; input.size() <= kRenderInMemory && input.readWhole(bytes)) {
        mime::renderMessageBytes(bytes, code, write);
        return true;
    }
    std::string error;
    const bool read = mime::renderMessageFile(
        input.readPath(), code, write, error);
    if (!read)
        messages += cli_messages::line("[" + name + "] このファイルがありません。", error);
    return read;
}
