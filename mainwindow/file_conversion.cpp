#include "mainwindow/file_conversion.h"

#include "decoder/tdecoder.h"
#include "decoder/text_lines.h"
#include "platform/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

// Reads in large blocks; the file's size is only a first guess, so a file
// that grows or shrinks meanwhile is still read to its end.
bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff guess = in.tellg();
    in.seekg(0);
    bytes.clear();
    constexpr std::size_t kBlock = 1 << 20;
    bytes.reserve((guess > 0 ? static_cast<std::size_t>(guess) : 0) + kBlock);
    std::size_t got = 0;
    do {
        bytes.resize(got + kBlock);
        in.read(bytes.data() + got, static_cast<std::streamsize>(kBlock));
        got += static_cast<std::size_t>(in.gcount());
    } while (in);
    bytes.resize(got);
    return !in.bad();
}

}  // namespace

std::string viewTemporaryPath() { return (platform::privateFolder() / "$$$1.$$$").string(); }

std::vector<std::string> splitEditorLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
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
        decoder.Execute();
        std::string text;
        if (!readWholeFile(temporaryPath, text)) {
            result.completed = false;
            result.failure = "Cannot open file \"" + temporaryPath + "\". " + std::strerror(errno);
            return result;  // the temporary file, if any, stays until the next conversion removes it
        }
        result.lines = splitEditorLines(text);
    } else {
        convertTextLines(decoder, path, [&](std::string_view line) {
            line.remove_suffix(2);  // the CR LF that ends each converted line
            // A line break inside a converted line starts a new editor line.
            std::vector<std::string> pieces = splitEditorLines(std::string(line));
            if (pieces.empty())
                pieces.emplace_back();
            for (std::string& piece : pieces)
                result.lines.push_back(std::move(piece));
        });
    }
    ::unlink(temporaryPath.c_str());
    return result;
}
