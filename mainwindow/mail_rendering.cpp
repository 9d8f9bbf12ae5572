// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/mail_rendering.h"

#include "mime/mail_sniffing.h"
#include "mime/mime_render.h"

// Renders a mail message file into one string in memory, appending each piece as the renderer
// hands it over, and wraps the string as a DecodedText.
std::optional<ConversionResult> renderMailForEditor(const std::string& path)
{
    if (!mime::isMailMessageFile(path))
        return std::nullopt;
    std::string text, error;
    ConversionResult result;
    if (!mime::renderMessageFile(path, mime::OutputCode::ShiftJis,
                                 [&](std::string_view bytes) { text.append(bytes); }, error)) {
        // Whatever was appended to `text` before the failure is not handed on.
        result.completed = false;
        result.failure = "Cannot open file \"" + path + "\". " + error;
        return result;
    }
    result.text = std::make_shared<DecodedText>(std::move(text));
    return result;
}
