// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Throughput of the decoder's file entry points, DetectKindAndCode and
// Execute, on generated files of a few MiB (bytes/second of input). Every
// iteration names the file differently from the one before, so that the
// decoder cannot answer detection from its verdict on the previous call:
// each Execute here costs a detection and a decoding, as on a new file.

#include "bench/bench_files.h"
#include "decoder/tdecoder.h"

#include <benchmark/benchmark.h>

namespace {

// A decoder reading `file`, writing to the scratch output, messages kept.
struct PreparedDecoder {
    TDecoder decoder;
    std::string lastMessage;
    BenchFile file;
    int name = 0;

    PreparedDecoder(BenchFile input, const std::string& fromCode) : file(input)
    {
        const BenchFiles& files = BenchFiles::instance();
        decoder.toFile = files.outputPath();
        decoder.fromCode = fromCode;
        decoder.onMessage = [this](const std::string& text, const std::string&, unsigned) { lastMessage = text; };
    }

    // Points the decoder at the file under its other name.
    void switchName() { decoder.fromFile = BenchFiles::instance().path(file, name ^= 1); }
};

void reportBytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BenchFiles::instance().size()));
}

void BM_DetectKindAndCode(benchmark::State& state, BenchFile file, const char* expectedKind)
{
    PreparedDecoder prepared(file, "AUTO");
    std::string kind, code;
    for (auto _ : state) {
        prepared.switchName();
        prepared.decoder.DetectKindAndCode(kind, code);
        benchmark::DoNotOptimize(kind);
    }
    if (kind != expectedKind)
        state.SkipWithError(("detected " + kind + " " + code).c_str());
    reportBytes(state);
}

void BM_Execute(benchmark::State& state, BenchFile file, const char* fromCode)
{
    PreparedDecoder prepared(file, fromCode);
    for (auto _ : state) {
        prepared.switchName();
        prepared.decoder.Execute();
    }
    if (!prepared.lastMessage.empty())
        state.SkipWithError(prepared.lastMessage.c_str());
    reportBytes(state);
}

}  // namespace

BENCHMARK_CAPTURE(BM_DetectKindAndCode, mail, BenchFile::Mail, "MAIL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetectKindAndCode, form_sjis, BenchFile::FormShiftJis, "FORM")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Execute, mail_jis, BenchFile::Mail, "JIS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, mail_auto, BenchFile::Mail, "AUTO")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, form_sjis, BenchFile::FormShiftJis, "SJIS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, form_euc, BenchFile::FormEucJp, "EUC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, form_jis, BenchFile::FormJis, "JIS")->Unit(benchmark::kMillisecond);
