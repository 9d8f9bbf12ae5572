// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Throughput of the passes in memory, for each SIMD level that this build
// and processor run (bytes/second of input): detection and decoding of the
// generated files without any file reading or writing, so that the levels
// compare on the passes alone.

#include "bench/bench_files.h"
#include "bench/level_of_argument.h"
#include "decoder/simd/simd_level.h"
#include "decoder/tdecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

const std::string& contentOf(BenchFile file)
{
    static std::string contents[4];
    std::string& content = contents[static_cast<std::size_t>(file)];
    if (content.empty()) {
        std::ifstream in(BenchFiles::instance().path(file), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    return content;
}

// Runs `pass` at the level named by the benchmark's argument, or skips it
// where that level is not available.
template <class Pass>
void atLevel(benchmark::State& state, BenchFile file, Pass pass)
{
    const LevelOfArgument level(state);
    if (!level.available())
        return;
    const std::string& input = contentOf(file);
    TDecoder decoder;
    for (auto _ : state)
        pass(decoder, input);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}

void BM_Detect(benchmark::State& state, BenchFile file)
{
    std::string kind, code;
    atLevel(state, file, [&](TDecoder& d, const std::string& input) { d.DetectKindAndCode(input, kind, code); });
}

void BM_Decode(benchmark::State& state, BenchFile file, const char* code)
{
    std::string output;
    const bool mail = file == BenchFile::Mail;
    atLevel(state, file, [&](TDecoder& d, const std::string& input) {
        mail ? d.DecodeMail(input, code, output) : d.DecodeForm(input, code, output);
        benchmark::DoNotOptimize(output.data());
    });
}

constexpr int kScalar = static_cast<int>(SimdLevel::Scalar);
constexpr int kAvx512 = static_cast<int>(SimdLevel::AVX512);

}  // namespace

BENCHMARK_CAPTURE(BM_Detect, mail, BenchFile::Mail)->DenseRange(kScalar, kAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Detect, form_sjis, BenchFile::FormShiftJis)->DenseRange(kScalar, kAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, mail_jis, BenchFile::Mail, "JIS")->DenseRange(kScalar, kAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, form_sjis, BenchFile::FormShiftJis, "SJIS")
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, form_euc, BenchFile::FormEucJp, "EUC")->DenseRange(kScalar, kAvx512)->Unit(benchmark::kMillisecond);
