#include "cli/mime_output.h"

#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "mime/mime_render.h"

bool renderMimeInput(const InputSource& input, const std::string& name, const CliOptions& options, FdWriter& out,
                     std::string& messages)
{
    std::string error;
    const bool read = mime::renderMessageFile(
        input.readPath(), options.toUtf8 ? mime::OutputCode::Utf8 : mime::OutputCode::ShiftJis,
        [&](std::string_view bytes) { out.write(bytes.data(), bytes.size()); }, error);
    if (!read)
        messages += cli_messages::line("[" + name + "] このファイルがありません。", error);
    return read;
}
