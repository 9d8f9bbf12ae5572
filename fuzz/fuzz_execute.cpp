// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Fuzz target for the file entry points: the input bytes are a file that
// DetectKindAndCode classifies and Execute decodes with each input code, in
// memory, and once more from a real file, which must give the same bytes.
//
// What must hold for every file:
//  - detection gives a known kind and code, MAIL only for a file with
//    ESC $ B before any byte 0x1A and FORM only without one, and code JIS
//    whenever the kind is NOURL (no pair was counted);
//  - the file and memory entry points agree on the kind, the code and the
//    output; Execute writes no output file for kind NOURL, and shows no message;
//  - the source file keeps its bytes and its permission bits;
//  - AUTO decodes exactly like the code that detection found;
//  - every compilation of the passes (AVX-512, AVX2, SSE2, scalar) gives the same
//    kind, code and outputs;
//  - codes that convert no pair give one and the same output: for a mail
//    SJIS, "jis" and "auto" (mail compares code names exactly), for a form
//    SJIS and "auto", and "jis" decodes a form like JIS;
//  - a mail decoded without conversion is the input (up to 0x1A) less
//    whole escape sequences and soft line breaks, in order;
//  - converting never makes the output longer than copying the pairs;
//  - a form decoded with SJIS has at most one more byte per ampersand than
//    the input, and is the input itself when no byte of it is special;
//  - line ends in front of a file do not change how the file is detected
//    or decoded, even when the file then starts near a buffer boundary.

#include "decoder/simd/simd_level.h"
#include "decoder/tdecoder.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kOpenSegment = "\x1B$B";
constexpr mode_t kSourceMode = 0444;
constexpr std::size_t kInputBuffer = 256 * 1024;  // how much of the input the decoder sees at once
const std::array<std::string, 6> kCodes = {"AUTO", "SJIS", "EUC", "JIS", "jis", "auto"};

using Outputs = std::map<std::string, std::optional<std::string>>;

struct Detection {
    std::string kind;
    std::string code;
};

// One decoder for the whole run, so that state left over from one call
// would show in the next.
class FuzzedDecoder {
public:
    FuzzedDecoder() : input_(ScratchFolder::instance().path("input")), output_(ScratchFolder::instance().path("output"))
    {
        decoder_.fromFile = input_;
        decoder_.toFile = output_;
        decoder_.viewBytes = kInputBuffer;
        decoder_.onMessage = [this](const std::string& text, const std::string&, unsigned) { message_ = text; };
    }

    Detection detect(const std::string& bytes)
    {
        Detection d;
        decoder_.DetectKindAndCode(bytes, d.kind, d.code);
        return d;
    }

    // Execute's output, or nothing when it decoded nothing.
    std::optional<std::string> execute(const std::string& bytes, const std::string& code)
    {
        decoder_.fromCode = code;
        std::string output = "left over";
        if (!decoder_.Execute(bytes, output))
            return std::nullopt;
        return output;
    }

    // Detection and Execute of `bytes` as the file they read.
    void load(const std::string& bytes) { writeWholeFile(input_, bytes, kSourceMode); }
    Detection detectFile()
    {
        Detection d;
        decoder_.DetectKindAndCode(d.kind, d.code);
        return d;
    }
    // The output file, or nothing when Execute wrote none.
    std::optional<std::string> executeFile(const std::string& code)
    {
        ::unlink(output_.c_str());
        decoder_.fromCode = code;
        decoder_.Execute();
        require(message_.empty(), "Execute with " + code + " showed a message: " + message_);
        return readWholeFile(output_);
    }

    const std::string& inputPath() const { return input_; }

private:
    TDecoder decoder_;
    std::string input_;
    std::string output_;
    std::string message_;
};

std::string detectionText(const Detection& d) { return d.kind + " " + d.code; }

// The bytes that detection and mail decoding read: up to the first 0x1A.
std::string_view beforeCtrlZ(std::string_view bytes) { return bytes.substr(0, bytes.find('\x1A')); }

void checkDetection(std::string_view file, const Detection& d)
{
    const bool hasSegment = beforeCtrlZ(file).find(kOpenSegment) != std::string_view::npos;
    require(d.kind == "MAIL" || d.kind == "FORM" || d.kind == "NOURL", "unknown kind " + d.kind);
    require(d.code == "SJIS" || d.code == "EUC" || d.code == "JIS", "unknown code " + d.code);
    require(d.kind != "MAIL" || hasSegment, "MAIL without ESC $ B");
    require(d.kind != "FORM" || !hasSegment, "FORM with ESC $ B");
    require(d.kind != "NOURL" || d.code == "JIS", "NOURL with code " + d.code);
}

// Removing whole escape sequences and soft line breaks takes away as many
// ESC as '$' and '(' together and as many as 'B' and 'J' together, as many
// '=' as CR and LF, and nothing else.
void checkRemovedGroups(std::string_view input, std::string_view output)
{
    std::array<long, 256> removed{};
    for (const char c : input)
        ++removed[static_cast<unsigned char>(c)];
    for (const char c : output)
        --removed[static_cast<unsigned char>(c)];
    const long escapes = removed[0x1B], softBreaks = removed['='];
    bool consistent = escapes >= 1 && removed['$'] >= 1 && escapes == removed['$'] + removed['('] &&
                      escapes == removed['B'] + removed['J'] && softBreaks == removed['\r'] &&
                      softBreaks == removed['\n'];
    for (int b = 0; b < 256 && consistent; ++b) {
        const bool groupByte = b == 0x1B || b == '$' || b == '(' || b == 'B' || b == 'J' || b == '=' || b == '\r' ||
                               b == '\n';
        consistent = groupByte ? removed[static_cast<std::size_t>(b)] >= 0 : removed[static_cast<std::size_t>(b)] == 0;
    }
    require(consistent, "unconverted mail lost or gained other bytes: " + hexOf(output));
}

void checkUnconvertedMail(std::string_view file, std::string_view output)
{
    const std::string_view input = beforeCtrlZ(file);
    const std::size_t firstSegment = input.find(kOpenSegment);
    require(output.substr(0, firstSegment) == input.substr(0, firstSegment), "text before the first segment changed");
    std::size_t i = 0;
    for (const char c : input)
        if (i < output.size() && output[i] == c)
            ++i;
    require(i == output.size(), "unconverted mail is not the input less some bytes: " + hexOf(output));
    checkRemovedGroups(input, output);
}

void checkSameOutput(const Outputs& outputs, const std::string& a, const std::string& b)
{
    require(outputs.at(a) == outputs.at(b), "codes " + a + " and " + b + " gave different outputs");
}

void checkNotLonger(const Outputs& outputs, const std::string& converting, const std::string& copying)
{
    require(outputs.at(converting)->size() <= outputs.at(copying)->size(),
            "converting with " + converting + " made the output longer than " + copying);
}

void checkMail(std::string_view file, const Outputs& outputs)
{
    checkSameOutput(outputs, "SJIS", "jis");
    checkSameOutput(outputs, "SJIS", "auto");
    checkUnconvertedMail(file, *outputs.at("SJIS"));
    checkNotLonger(outputs, "JIS", "SJIS");
    checkNotLonger(outputs, "EUC", "SJIS");
}

void checkForm(std::string_view file, const Outputs& outputs)
{
    checkSameOutput(outputs, "SJIS", "auto");
    checkSameOutput(outputs, "JIS", "jis");
    checkNotLonger(outputs, "JIS", "SJIS");
    checkNotLonger(outputs, "EUC", "SJIS");
    const std::string& copied = *outputs.at("SJIS");
    const auto ampersands = static_cast<std::size_t>(std::count(file.begin(), file.end(), '&'));
    require(copied.size() <= file.size() + ampersands, "form output longer than input plus one per ampersand");
    if (file.find_first_of("%&+=") == std::string_view::npos)
        require(copied == file, "form without special bytes changed: " + hexOf(copied));
}

Outputs executeAll(FuzzedDecoder& decoder, const std::string& file, const Detection& d)
{
    Outputs outputs;
    for (const std::string& code : kCodes) {
        outputs[code] = decoder.execute(file, code);
        require(outputs[code].has_value() == (d.kind != "NOURL"),
                "Execute with " + code + (d.kind == "NOURL" ? " wrote a file for NOURL" : " wrote no file"));
    }
    return outputs;
}

// FNV-1a, with a final mix so that the low bits depend on every bit.
std::uint32_t hashOf(std::string_view bytes)
{
    std::uint32_t h = 2166136261u;
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// Line ends (CR LF) in front of a file, so many that the file starts just
// before the end of the decoder's first read buffer (0 to 14 bytes before,
// by the input's hash), must not change how it is detected or decoded: they
// count no pair and they leave no byte waiting for a partner.
void checkBufferBoundaries(FuzzedDecoder& decoder, const std::string& file, const Detection& d, const Outputs& outputs)
{
    if (d.kind == "NOURL")
        return;
    const std::uint32_t h = hashOf(file);
    const std::size_t lineEnds = kInputBuffer / 2 - h % 8;
    const std::string code = std::array<std::string, 3>{"SJIS", "EUC", "JIS"}[(h >> 3) % 3];
    std::string padding;
    padding.reserve(2 * lineEnds);
    for (std::size_t i = 0; i < lineEnds; ++i)
        padding += "\r\n";
    const std::string shiftedFile = padding + file;
    const Detection shifted = decoder.detect(shiftedFile);
    require(detectionText(shifted) == detectionText(d), "line ends in front changed detection to " + detectionText(shifted));
    const std::optional<std::string> output = decoder.execute(shiftedFile, code);
    require(output == padding + *outputs.at(code), "line ends in front changed the decoding with " + code + " (" +
                                                       std::to_string(padding.size()) + " bytes in front)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzedDecoder decoder;
    const std::string file(reinterpret_cast<const char*>(data), size);

    const Detection d = decoder.detect(file);
    checkDetection(file, d);
    const Outputs outputs = executeAll(decoder, file, d);
    for (const SimdLevel level : availableSimdLevels()) {
        if (level == availableSimdLevels().back())
            continue;
        setSimdLevel(level);
        const Detection other = decoder.detect(file);
        const bool same = detectionText(other) == detectionText(d) && executeAll(decoder, file, d) == outputs;
        setSimdLevel(availableSimdLevels().back());
        require(same, std::string("the ") + simdLevelName(level) + " passes differ from the " +
                          simdLevelName(availableSimdLevels().back()) + " ones");
    }

    decoder.load(file);
    const Detection fromFile = decoder.detectFile();
    require(detectionText(fromFile) == detectionText(d), "the file is detected as " + detectionText(fromFile));
    const std::optional<std::string> fileOutput = decoder.executeFile("AUTO");
    require(fileOutput.has_value() == (d.kind != "NOURL"), d.kind == "NOURL" ? "Execute wrote a file for NOURL"
                                                                              : "Execute wrote no file");
    require(fileOutput == outputs.at("AUTO"), "the file decodes unlike the same bytes in memory");
    require(readWholeFile(decoder.inputPath()) == file, "Execute changed the source file");
    require(permissionsOf(decoder.inputPath()) == kSourceMode, "Execute left other permissions on the source file");
    if (d.kind != "NOURL")
        require(outputs.at("AUTO") == outputs.at(d.code), "AUTO decodes unlike the detected code " + d.code);
    if (d.kind == "MAIL")
        checkMail(file, outputs);
    else if (d.kind == "FORM")
        checkForm(file, outputs);

    checkBufferBoundaries(decoder, file, d, outputs);
    return 0;
}
