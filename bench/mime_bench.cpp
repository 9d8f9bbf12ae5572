// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Throughput of the MIME path on messages in memory: one large ISO-2022-JP
// body as it is and in base64, and many small multipart messages with an
// encoded-word subject and an attachment.

#include "bench/generated_input.h"
#include "mime/mime_render.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each benchmark builds one message before the timed loop and hands it to run(), which renders
// that same message to Shift JIS on every pass. The two large cases carry the same generated mail,
// since size and seed are fixed, so they differ in the base64 wrapping and the headers around it.
constexpr std::uint64_t kBodySize = 4 << 20;
constexpr std::uint64_t kSeed = 3;

std::string generatedMail()
{
    InputRecipe recipe;
    recipe.size = kBodySize;
    recipe.seed = kSeed;
    recipe.softBreaksInSegments = false;
    return generatedInput(recipe);
}

// Turns three bytes into four digits. Bytes past the end count as 0, and '=' stands where a digit
// would hold none of the input: a lone "A" (0x41) gives the digits 16 and 16, hence "QQ==".
std::string base64Of(const std::string& bytes)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        const auto c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
        out += kDigits[a >> 2];
        out += kDigits[(a & 3) << 4 | b >> 4];
        out += i + 1 < bytes.size() ? kDigits[(b & 15) << 2 | c >> 6] : '=';
        out += i + 2 < bytes.size() ? kDigits[c & 63] : '=';
        // 76 digits, or 57 input bytes, fill a line.
        if ((column += 4) == 76) {
            out += "\r\n";
            column = 0;
        }
    }
    // Added even after a full line, so 57 bytes end in an empty line and empty input gives a bare
    // CR LF.
    return out + "\r\n";
}

void run(benchmark::State& state, const std::string& message)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(mime::renderMessageBytes(message, mime::OutputCode::ShiftJis));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(message.size()));
}

void BM_MimeIso2022JpBody(benchmark::State& state) { run(state, generatedMail()); }

void BM_MimeBase64Body(benchmark::State& state)
{
    // With its line ends the base64 is about 78/57 of the mail's length, and run() counts that
    // longer text in its bytes per second.
    run(state, "Subject: base64\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\n" +
                   base64Of(generatedMail()));
}

void BM_MimeSmallMultipart(benchmark::State& state)
{
    // The closing "--b--" must start a line, which it does because base64Of() ends in CR LF.
    const std::string message =
        "From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\n"
        "Subject: =?ISO-2022-JP?B?GyRCLSEycTVEJE4kKkNOJGkkOxsoQg==?=\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n\r\n"
        "\x1B$B$3$s$K$A$O\x1B(B\r\n--b\r\nContent-Type: image/png; name=a.png\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
        base64Of(std::string(4096, '\x5A')) + "--b--\r\n";
    run(state, message);
}

BENCHMARK(BM_MimeIso2022JpBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MimeBase64Body)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MimeSmallMultipart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
