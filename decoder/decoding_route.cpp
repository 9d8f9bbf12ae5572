// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The one route of every Execute: detection makes a plan, the plan is
// decoded into the target, and a guess that proves wrong gives way to the
// plan of a detection that counts what the guess skipped, decoded again
// into the target that has taken back what it was given.

#include "decoder/decoding_input.h"
#include "decoder/descriptor_target.h"
#include "decoder/detection.h"
#include "decoder/form_decoding.h"
#include "decoder/mail_decoding.h"
#include "decoder/memory_target.h"
#include "decoder/pair_tables.h"

#include <atomic>
#include <cstring>
#include <utility>

// What a pass on a guess watches for, and what it saw.
struct TDecoder::Watch {
    Start guess;            // JisGuess: the first 8-bit byte; FormGuess: the first ESC $ B
    bool watched = false;   // a pass of the decoder's own looked (an override may decode without)
    bool seen = false;      // it stopped there: the guess was wrong
};

namespace {

// A mail written in UTF-8 on the JIS guess. A pair that has no UTF-8 of its
// own comes out of the table as PairTables::kNoUtf8: the buffer that holds
// one is refused, which stops the decoding, and the guess counts as wrong,
// as for an 8-bit byte.
class Utf8Attempt final : public OutputTarget {
public:
    explicit Utf8Attempt(OutputTarget& text) : text_(text) {}

    bool write(const unsigned char* data, std::size_t size) override
    {
        if (std::memchr(data, PairTables::kNoUtf8, size)) {
            lost = true;
            return false;
        }
        return text_.writeInCode(data, size);
    }

    std::atomic<bool> lost = false;

private:
    OutputTarget& text_;
};

// The buffer that a pass fills for `target`: a memory target's string
// itself; for any other, the buffers of an output file, which a descriptor
// takes straight from them and any other target through write().
std::unique_ptr<ByteSink> sinkFor(OutputTarget& target)
{
    if (auto* memory = dynamic_cast<MemoryTarget*>(&target))
        return std::make_unique<MemorySink>(memory->text());
    auto file = std::make_unique<OutputFile>();
    if (auto* descriptor = dynamic_cast<DescriptorTarget*>(&target))
        file->attach(descriptor->descriptor(), descriptor->start());
    else
        file->attach([&target](const byte* data, std::size_t size) { return target.write(data, size); });
    return file;
}

}  // namespace

Plan TDecoder::planFor(Input& input, OutputTarget* target)
{
    if (fromCode != "AUTO") {  // the code is given: only the kind is needed
        // A form is decoded on its guess only where the output can be cut
        // back: an output file that the decoder creates is not, as the form
        // may turn out to be no mail and no form either, which writes no file.
        const bool mayGuessForm = input.file() && target && target->canRestart();
        bool formBegun = false;
        const Kind kind = input.detect(Detail::KindOnly, mayGuessForm ? &formBegun : nullptr).kind;
        return {kind, codeNamed(kind, fromCode), formBegun ? Start::FormGuess : Start::Settled};
    }
    // The JIS guess of a mail, where an 8-bit byte can prove it wrong and
    // the output can be replaced: toFile is created anew by each decoding.
    const bool mayGuessJis = tables().standardRules() && (!target || target->canRestart());
    return input.detect(mayGuessJis ? Detail::KindAndFormCode : Detail::KindAndCode);
}

Plan TDecoder::planAfterWrongGuess(const Plan& guess, Input& input)
{
    if (guess.start == Start::JisGuess)  // still mail: only its code was guessed
        return {Kind::Mail, input.detect(Detail::KindAndCode).code, Start::Settled};
    const Kind kind = input.detect(Detail::KindOnly).kind;
    return {kind, codeNamed(kind, fromCode), Start::Settled};
}

Kind TDecoder::carryOut(const Plan& plan, Input& input, OutputTarget* target)
{
    if (plan.start == Start::Settled) {
        decode(plan, input, target, nullptr);
        return plan.kind;
    }
    Watch watch{plan.start};
    decode(plan, input, target, &watch);
    if (watch.watched && !watch.seen)
        return plan.kind;  // the guess held
    const Plan verdict = planAfterWrongGuess(plan, input);
    if (!watch.watched && verdict.kind == plan.kind && verdict.code == plan.code)
        return plan.kind;  // decoded whole, by an override, as the verdict says
    if (restart(target))
        decode(verdict, input, target, nullptr);
    return verdict.kind;
}

void TDecoder::decode(const Plan& plan, Input& input, OutputTarget* target, Watch* watch)
{
    if (plan.kind == Kind::PlainText)
        return;
    if (!input.throughOverrides()) {
        pass(input, target, plan.kind, plan.code, watch);
        return;
    }
    // The overridable decoders take the code by its name, as Execute was given it.
    const std::string& code = fromCode != "AUTO" ? fromCode : codeName(plan.code);
    Decoding decoding{target, watch};
    Decoding* const outer = std::exchange(decoding_, &decoding);
    if (plan.kind == Kind::Mail)
        DecodeMailFile(code);
    else
        DecodeFormFile(code);
    decoding_ = outer;
}

bool TDecoder::restart(OutputTarget* target)
{
    if (!target || target->restart())
        return true;  // toFile is created anew by the next decoding
    showFailure(decoder_messages::kSystemError, true);
    return false;
}

bool TDecoder::writesUtf8(const OutputTarget* target, Kind kind, Code code, const Watch* watch)
{
    return target && target->code() == TextCode::Utf8 && kind == Kind::Mail && code == Code::Jis && watch &&
           watch->guess == Start::JisGuess;
}

void TDecoder::pass(Input& input, OutputTarget* target, Kind kind, Code code, Watch* watch)
{
    const bool eightBitEnds = watch && watch->guess == Start::JisGuess && kind == Kind::Mail;
    const bool mailStartEnds = watch && watch->guess == Start::FormGuess && kind == Kind::Form && input.file();
    if (watch)
        watch->watched = watch->watched || eightBitEnds || mailStartEnds;
    ByteSource* in = input.open(kind == Kind::Mail);
    if (!in) {
        showFailure(input.failure(), false);
        return;
    }
    const bool utf8 = writesUtf8(target, kind, code, watch);
    std::optional<Utf8Attempt> attempt;
    if (utf8) {
        tables().buildUtf8Output([target](std::string_view sjis) { return target->inCode(sjis); });
        target = &attempt.emplace(*target);
    }
    std::unique_ptr<ByteSink> out = target ? sinkFor(*target) : createOutputFile(input);
    if (!out)
        return;
    bool ok;
    if (kind == Kind::Mail) {
        const PairConversion& pairs = utf8 ? tables().utf8Output() : tables().output(pairsConvertedIn(code));
        ok = decodeMail(*in, *out, pairs, eightBitEnds ? &watch->seen : nullptr);
    } else {
        if (mailStartEnds)
            input.file()->endAtMailStart();
        ok = decodeForm(*in, *out, pairsConvertedIn(code), tables());
        if (mailStartEnds && input.file()->sawMailStart())
            ok = watch->seen = true;
    }
    ok = out->close() && ok;
    input.close();
    if (attempt && attempt->lost)
        watch->seen = true;
    if (!ok && !(watch && watch->seen))
        showFailure(decoder_messages::kSystemError, out->failed());
}

std::unique_ptr<ByteSink> TDecoder::createOutputFile(Input& input)
{
    auto out = std::make_unique<OutputFile>();
    const std::string path = toFile.empty() ? defaultOutputPath() : toFile;
    if (out->create(path, *input.file()))
        return out;
    input.close();
    showFailure(out->refusal().empty() ? std::string(decoder_messages::kSystemError)
                                       : decoder_messages::refusedOutput(path, out->refusal()),
                true);
    return nullptr;
}

TDecoder::Verdict TDecoder::detect(ByteSource& in, Detail detail, bool* formBegun)
{
    PairCounts counts;
    Kind kind = Kind::Form;
    if (!countEscapedPairs(in, tables(), counts, detail == Detail::KindOnly, formBegun)) {  // it holds ESC $ B
        counts = {};
        if (in.rewind() && countSegmentPairs(in, tables(), counts, detail != Detail::KindAndCode))
            kind = Kind::Mail;
    }
    if (counts.none())
        kind = Kind::PlainText;
    return {kind, codeVerdict(counts)};
}
