// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/file_conversion.h"

#include "decoder/tdecoder.h"
#include "decoder/decoder_messages.h"
#include "decoder/text_lines.h"
#include "platform/text/error_text.h"
#include "platform/user_folders.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

std::string viewTemporaryPath() { return (platform::privateFolder() / "$$$1.$$$").string(); }

void removeViewTemporaryFile(const std::string& path)
{
    const std::filesystem::path file = path;
    if (platform::inPrivateFolder(file) && platform::checkPrivateFolder(file.parent_path()).unsafe())
        return;
    ::unlink(file.c_str());
}

namespace {

// The temporary file, its name removed at once. In the private folder it is
// made as every file there is (platform/private_folder.h); elsewhere, as
// the caller asked, whatever stands under its name is replaced.
platform::PrivateFile createTemporaryFile(const std::string& path)
{
    if (platform::inPrivateFolder(path))
        return platform::createPrivateFile(path, O_RDWR, platform::PrivateName::removed);
    platform::PrivateFile made;
    made.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    made.error = made.fd < 0 ? errno : 0;
    if (made.fd >= 0)
        ::unlink(path.c_str());
    return made;
}

}  // namespace

bool readEditorLines(const std::string& path, std::vector<std::string>& lines, std::size_t blockSize)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // At least one byte, because reads of size zero would never reach the end of the file and the
    // loop would not stop.
    std::string block(std::max<std::size_t>(blockSize, 1), '\0');
    std::string begun;       // the start of a line that an earlier block holds
    bool endedInCr = false;  // an LF first in the next block belongs to that CR
    const auto endLine = [&](std::size_t from, std::size_t to) {
        if (begun.empty()) {
            lines.emplace_back(block, from, to - from);
        } else {
            begun.append(block, from, to - from);
            lines.push_back(std::exchange(begun, std::string()));
        }
    };
    // The last read usually comes up short and fails the stream, but gcount() still gives its
    // bytes, which are handled before the loop ends.
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // With blocks of 2, "a\r\nb" arrives as "a\r" and "\nb". The CR ends "a", the LF is
        // skipped here, and "b" is left in `begun` for the end.
        std::size_t start = endedInCr && got > 0 && block[0] == '\n' ? 1 : 0;
        if (got > 0)
            endedInCr = false;
        for (std::size_t i = start; i < got; ++i) {
            if (block[i] != '\r' && block[i] != '\n')
                continue;
            endLine(start, i);
            if (block[i] == '\r' && i + 1 == got)
                endedInCr = true;
            else if (block[i] == '\r' && block[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        begun.append(block, start, got - start);
    }
    if (!begun.empty())
        lines.push_back(std::move(begun));
    // Reaching the end sets only the end and fail bits; bad() tells a real read error apart.
    return !in.bad();
}

std::vector<std::string> splitEditorLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        // "a\r\n\r\nb" gives "a", "" and "b", while "a\n" gives "a" alone, since nothing follows
        // the LF.
        lines.emplace_back(text, start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text, start);
    return lines;
}

ConversionResult convertFileForEditor(TDecoder& decoder, const std::string& path, InputCode code,
                                      const std::string& temporaryPath)
{
    ConversionResult result;
    decoder.fromFile = path;
    decoder.toFile = temporaryPath;
    std::string kind, detected;
    decoder.DetectKindAndCode(kind, detected);
    decoder.fromCode = code == InputCode::Auto ? detected : decoderCodeName(code);
    decoder.toCode = "SJIS";

    if (kind == "MAIL" || kind == "FORM") {
        if (code == InputCode::Auto)
            decoder.fromCode = "AUTO";
        const platform::PrivateFile temporary = createTemporaryFile(temporaryPath);
        if (temporary.fd >= 0) {
            result.text = std::make_shared<DecodedText>(temporary.fd);
            result.decoding = std::make_unique<BackgroundDecoding>(decoder, result.text);
            return result;
        }
        if (!temporary.refusal.empty()) {
            // The decoder would refuse the same: nothing is written or read there.
            result.completed = false;
            result.failure = decoder_messages::refusedOutput(temporaryPath, temporary.refusal);
            return result;
        }
        decoder.Execute();
        std::vector<std::string> lines;
        if (!readEditorLines(temporaryPath, lines)) {
            result.completed = false;
            result.failure = "Cannot open file \"" + temporaryPath + "\". " + platform::errorText(errno);
            return result;  // the temporary file, if any, stays until the next conversion removes it
        }
        result.text = std::make_shared<DecodedText>(DecodedText::joinedLines(lines));
    } else {
        std::vector<std::string> lines;
        convertTextLines(decoder, path, [&](std::string_view line) {
            line.remove_suffix(2);  // the CR LF that ends each converted line
            // A line break inside a converted line starts a new editor line.
            std::vector<std::string> pieces = splitEditorLines(std::string(line));
            if (pieces.empty())
                pieces.emplace_back();
            for (std::string& piece : pieces)
                lines.push_back(std::move(piece));
        });
        result.text = std::make_shared<DecodedText>(DecodedText::joinedLines(lines));
    }
    removeViewTemporaryFile(temporaryPath);
    return result;
}
