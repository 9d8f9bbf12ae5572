// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/mime_output.h"

#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "cli/mime_loader.h"
#include "cli/options.h"

namespace {

// The module hands back an untyped context pointer; it must be the `&out` passed below, since the
// cast is unchecked.
void writeTo(void* writer, const char* data, std::size_t size) { static_cast<FdWriter*>(writer)->write(data, size); }

}  // namespace

bool renderMimeInput(const InputSource& input, const std::string& name, const CliOptions& options, FdWriter& out,
                     std::string& messages)
{
    std::string error;
    const SorafumiMimeModule* module = mimeModule(error);
    if (!module) {
        messages += cli_messages::systemError(name, error);
        return false;
    }
    const int form = (options.toUtf8 ? kSorafumiMimeUtf8 : 0) | (options.lfLineEnds() ? kSorafumiMimeLf : 0);
    // A small message is read at once; a large one stays in its file, which
    // GMime reads part by part.
    if (std::string bytes; input.readSmall(bytes)) {
        module->renderBytes(bytes.data(), bytes.size(), form, writeTo, &out);
        return true;
    }
    char reason[512] = {};
    if (module->renderFile(input.readPath().c_str(), form, writeTo, &out, reason, sizeof reason))
        return true;
    messages += cli_messages::line("[" + name + "] このファイルがありません。", reason);
    return false;
}
