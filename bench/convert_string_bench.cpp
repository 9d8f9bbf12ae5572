// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Throughput of ConvertString on short lines (about 80 bytes, the shape of
// the line-by-line path for plain text) and on one long string.

#include "bench/japanese_text.h"
#include "decoder/tdecoder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures how many input bytes per second ConvertString gets through for several pairs of
// Japanese codes. textsOf builds the input before the timed loop starts, and BM_ConvertString then
// walks through it with one decoder and one result string kept over all iterations. The
// registrations at the end give each conversion input in its source code, once as short lines and
// once as a long text.
constexpr std::size_t kLineLength = 80;
constexpr std::size_t kLineCount = 1024;
constexpr std::size_t kLongLength = 1 << 20;
constexpr std::uint64_t kSeed = 7;

std::vector<std::string> textsOf(JapaneseCode code, std::size_t length, std::size_t count)
{
    // Starting from the same seed on each call gives repeated runs of a benchmark the same texts.
    SeededRandom random(kSeed);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(japaneseText(random, length, code));
    return texts;
}

// One ConvertString call per iteration, cycling through `length`-byte texts.
void BM_ConvertString(benchmark::State& state, const char* fromCode, const char* toCode, JapaneseCode inputCode,
                      std::size_t length)
{
    const auto texts = textsOf(inputCode, length, length == kLongLength ? 1 : kLineCount);
    TDecoder decoder;
    decoder.fromCode = fromCode;
    decoder.toCode = toCode;
    std::string result;
    std::int64_t bytes = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& text = texts[next];
        decoder.ConvertString(text, result);
        benchmark::DoNotOptimize(result.data());
        // Adds up the real sizes, since a text may run a little past the requested length.
        bytes += static_cast<std::int64_t>(text.size());
        // Goes back to the first text after the last; with a single long text, next stays 0.
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
    state.SetBytesProcessed(bytes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ConvertString, sjis_to_euc_line, "SJIS", "EUC", JapaneseCode::ShiftJis, kLineLength);
BENCHMARK_CAPTURE(BM_ConvertString, euc_to_sjis_line, "EUC", "SJIS", JapaneseCode::EucJp, kLineLength);
BENCHMARK_CAPTURE(BM_ConvertString, jis_to_sjis_line, "JIS", "SJIS", JapaneseCode::Jis, kLineLength);
BENCHMARK_CAPTURE(BM_ConvertString, sjis_to_euc_1MiB, "SJIS", "EUC", JapaneseCode::ShiftJis, kLongLength);
BENCHMARK_CAPTURE(BM_ConvertString, euc_to_sjis_1MiB, "EUC", "SJIS", JapaneseCode::EucJp, kLongLength);
BENCHMARK_CAPTURE(BM_ConvertString, jis_to_sjis_1MiB, "JIS", "SJIS", JapaneseCode::Jis, kLongLength);
