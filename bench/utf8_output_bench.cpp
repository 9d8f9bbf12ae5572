// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Throughput of the headless decoder's UTF-8 output: decoded Shift JIS text
// (a generated mail or form data of 8 MiB, decoded once) turned into UTF-8
// and written to /dev/null, in bytes/second of Shift JIS, also at each SIMD
// level and with its CR LF turned into LF in the same pass; the UTF-8 of
// the mail with its CR LF turned into LF as it is written (what a mail
// decoded straight into UTF-8 goes through); and a 7-bit mail decoded in
// memory straight into UTF-8 beside its decoding into Shift JIS, in
// bytes/second of mail, also at each SIMD level.

#include "bench/generated_input.h"
#include "bench/level_of_argument.h"
#include "cli/fd_writer.h"
#include "cli/line_ends.h"
#include "cli/utf8_writer.h"
#include "decoder/mail_decoding.h"
#include "decoder/pair_tables.h"
#include "decoder/simd/simd_level.h"
#include "decoder/tdecoder.h"
#include "platform/code_page_932.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A generated input of `kind` and 8 MiB decoded with `code`.
std::string decodedGenerated(InputKind kind, const char* code)
{
    InputRecipe recipe;
    recipe.kind = kind;
    recipe.size = 8 * 1024 * 1024;
    TDecoder decoder;
    decoder.fromCode = code;
    std::string decoded;
    decoder.Execute(generatedInput(recipe), decoded);
    return decoded;
}

// A generated input of 8 MiB decoded once: the Shift JIS text that
// Utf8Writer is handed (a mail's, or form data's, with shorter runs of
// each kind of character).
const std::string& decodedInput(InputKind kind)
{
    static const std::string texts[2] = {decodedGenerated(InputKind::Mail, "JIS"),
                                         decodedGenerated(InputKind::Form, "SJIS")};
    return texts[kind == InputKind::Form ? 1 : 0];
}

void convertToNull(benchmark::State& state, const std::string& text, bool lfLineEnds = false)
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        FdWriter out(null);
        Utf8Writer utf8(out, lfLineEnds);
        utf8.write(text.data(), text.size());
        utf8.finish();
        out.flush();
    }
    ::close(null);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_Utf8Writer(benchmark::State& state) { convertToNull(state, decodedInput(InputKind::Mail)); }
BENCHMARK(BM_Utf8Writer)->Unit(benchmark::kMillisecond);

// Both texts at each SIMD level that this build and processor run (the
// benchmark's argument).
void BM_Utf8WriterAtLevel(benchmark::State& state, InputKind kind, bool lfLineEnds)
{
    const auto level = static_cast<SimdLevel>(state.range(0));
    const auto& levels = availableSimdLevels();
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
        state.SkipWithError("not available here");
        return;
    }
    state.SetLabel(simdLevelName(level));
    setSimdLevel(level);
    convertToNull(state, decodedInput(kind), lfLineEnds);
    setSimdLevel(defaultSimdLevel());
}

// The mail's text in UTF-8, its CR LF turned into LF as it is written to
// /dev/null in pieces of 512 KiB (as the decoder hands them over), at each
// SIMD level; in bytes/second of UTF-8.
void BM_LfWriterAtLevel(benchmark::State& state)
{
    const LevelOfArgument level(state);
    if (!level.available())
        return;
    static const std::string utf8 = platform::cp932::toUtf8(decodedInput(InputKind::Mail), platform::cp932::Invalid::Replace);
    constexpr std::size_t kPiece = 512 * 1024;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        FdWriter out(null);
        LfWriter lf(out);
        for (std::size_t at = 0; at < utf8.size(); at += kPiece)
            lf.write(utf8.data() + at, std::min(kPiece, utf8.size() - at));
        lf.finish();
        out.flush();
    }
    ::close(null);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

// Drops what is written, a buffer at a time, so that only the decoding is timed.
class DroppingSink final : public ByteSink {
public:
    DroppingSink() : storage_(kCapacity)
    {
        buffer_ = storage_.data();
        capacity_ = kCapacity;
    }
    std::size_t dropped() const { return dropped_ + used_; }

private:
    void makeRoom(std::size_t) override
    {
        dropped_ += used_;
        used_ = 0;
    }
    void writeLarge(const byte*, std::size_t size) override { dropped_ += size; }

    static constexpr std::size_t kCapacity = 256 * 1024;
    std::vector<byte> storage_;
    std::size_t dropped_ = 0;
};

// A generated 7-bit mail of 16 MiB, with or without soft line breaks in its
// segments.
const std::string& sevenBitMail(bool softBreaks)
{
    static const std::string mails[2] = {[] {
                                             InputRecipe recipe;
                                             recipe.size = 16 * 1024 * 1024;
                                             recipe.softBreaksInSegments = false;
                                             return generatedInput(recipe);
                                         }(),
                                         [] {
                                             InputRecipe recipe;
                                             recipe.size = 16 * 1024 * 1024;
                                             recipe.softBreaksInSegments = true;
                                             return generatedInput(recipe);
                                         }()};
    return mails[softBreaks ? 1 : 0];
}

// The mail decoded in Shift JIS, or in UTF-8 (`utf8`) as a 7-bit mail is
// decoded for a UTF-8 output.
void decodeSevenBitMail(benchmark::State& state, bool utf8, const std::string& mail)
{
    TDecoder decoder;
    PairTables tables(decoder);
    tables.buildUtf8Output(utf8OfShiftJis);
    const PairConversion& pairs = utf8 ? tables.utf8Output() : tables.output(kJISPair);
    bool eightBit = false;
    for (auto _ : state) {
        MemorySource in(mail);
        DroppingSink out;
        decodeMail(in, out, pairs, &eightBit);
        benchmark::DoNotOptimize(out.dropped());
    }
    std::string decoded;
    MemorySource in(mail);
    MemorySink out(decoded);
    decodeMail(in, out, pairs, &eightBit);
    out.finish();
    if (eightBit || decoded.find(static_cast<char>(PairTables::kNoUtf8)) != std::string::npos)
        state.SkipWithError("the mail has a pair without UTF-8 of its own");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mail.size()));
}

void BM_SevenBitMail(benchmark::State& state, bool utf8) { decodeSevenBitMail(state, utf8, sevenBitMail(false)); }

// The same at each SIMD level that this build and processor run (the
// benchmark's argument), the mail with or without soft line breaks.
void BM_SevenBitMailAtLevel(benchmark::State& state, bool utf8, bool softBreaks)
{
    const LevelOfArgument level(state);
    if (level.available())
        decodeSevenBitMail(state, utf8, sevenBitMail(softBreaks));
}

BENCHMARK_CAPTURE(BM_SevenBitMail, shift_jis, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SevenBitMail, utf8, true)->Unit(benchmark::kMillisecond);

constexpr int kScalar = static_cast<int>(SimdLevel::Scalar);
constexpr int kAvx512 = static_cast<int>(SimdLevel::AVX512);
BENCHMARK_CAPTURE(BM_Utf8WriterAtLevel, mail, InputKind::Mail, false)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Utf8WriterAtLevel, form, InputKind::Form, false)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Utf8WriterAtLevel, mail_lf, InputKind::Mail, true)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Utf8WriterAtLevel, form_lf, InputKind::Form, true)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LfWriterAtLevel)->DenseRange(kScalar, kAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SevenBitMailAtLevel, shift_jis, false, false)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SevenBitMailAtLevel, utf8, true, false)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SevenBitMailAtLevel, utf8_soft_breaks, true, true)
    ->DenseRange(kScalar, kAvx512)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
