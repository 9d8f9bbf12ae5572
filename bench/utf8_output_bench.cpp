// Throughput of the headless decoder's UTF-8 output: decoded Shift JIS text
// (a generated mail of 8 MiB, decoded once) turned into UTF-8 and written to
// /dev/null, in bytes/second of Shift JIS.

#include "bench/generated_input.h"
#include "cli/fd_writer.h"
#include "cli/utf8_writer.h"
#include "decoder/tdecoder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string& decodedMail()
{
    static const std::string text = [] {
        InputRecipe recipe;
        recipe.size = 8 * 1024 * 1024;
        const std::string mail = generatedInput(recipe);
        TDecoder decoder;
        decoder.fromCode = "JIS";
        std::string decoded;
        decoder.Execute(mail, decoded);
        return decoded;
    }();
    return text;
}

void BM_Utf8Writer(benchmark::State& state)
{
    const std::string& text = decodedMail();
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        FdWriter out(null);
        Utf8Writer utf8(out);
        utf8.write(text.data(), text.size());
        utf8.finish();
        out.flush();
    }
    ::close(null);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf8Writer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
