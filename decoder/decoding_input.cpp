// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/decoding_input.h"

#include <cstdint>
#include <ctime>

namespace {

// File times move in coarse ticks: a file changed within the same tick as
// our look at it could change again without its time changing. A verdict is
// kept only on a file that was last changed well before it was read.
bool settledBeforeNow(const FileIdentity& identity)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds are compared: a file changed at second 100 gives 1 at second 101 and is not
    // kept, 2 at second 102 and is. A time ahead of the clock gives a negative difference, so it
    // is not kept either.
    return now.tv_sec - identity.modifiedSeconds >= 2;
}

// A view size of 0 sets no limit: SIZE_MAX puts no bound on what a memory source shows at once.
std::size_t viewOf(std::size_t viewBytes) { return viewBytes ? viewBytes : SIZE_MAX; }

}  // namespace

ByteSource* TDecoder::FileInput::open(bool ctrlZEndsInput)
{
    return file_.open(decoder_.fromFile, ctrlZEndsInput, decoder_.viewBytes) ? &file_ : nullptr;
}

std::string TDecoder::FileInput::failure() const { return decoder_messages::missingFile(decoder_.fromFile); }

Plan TDecoder::FileInput::detect(Detail detail, bool* formBegun)
{
    switch (detail) {
    case Detail::KindOnly: return {kind(formBegun)};
    case Detail::KindAndFormCode: return guessOrVerdict();
    case Detail::KindAndCode: break;
    }
    const Verdict found = verdict();
    return {found.kind, found.code};
}

bool TDecoder::FileInput::remembered(const InputFile& in) const
{
    const DetectionMemo* memo = decoder_.lastDetection_.get();
    return memo && memo->path == decoder_.fromFile && memo->identity == in.identity();
}

void TDecoder::FileInput::keep(const FileIdentity& identity, const Verdict& verdict)
{
    decoder_.lastDetection_ =
        std::make_unique<DetectionMemo>(DetectionMemo{decoder_.fromFile, identity, verdict.kind, verdict.code});
}

TDecoder::Verdict TDecoder::FileInput::verdict()
{
    InputFile in;
    const bool opened = in.open(decoder_.fromFile, true, decoder_.viewBytes);
    if (opened && remembered(in)) {
        const DetectionMemo& memo = *decoder_.lastDetection_;
        decoder_.remember(memo.kind, memo.code);
        return {memo.kind, memo.code};
    }
    // Taken before detection reads the bytes, so that a verdict is filed under the state the file
    // had before the read, not one it reached meanwhile.
    const FileIdentity identity = in.identity();
    const Verdict found = decoder_.detect(in);
    decoder_.remember(found.kind, found.code);
    // A verdict on an unopened, half-read or freshly changed file must not answer for a later
    // detection, so the one kept before goes too.
    if (opened && !in.failed() && settledBeforeNow(identity))
        keep(identity, found);
    else
        decoder_.lastDetection_.reset();
    return found;
}

Kind TDecoder::FileInput::kind(bool* formBegun)
{
    InputFile in;
    if (in.open(decoder_.fromFile, true, decoder_.viewBytes) && remembered(in)) {
        const DetectionMemo& memo = *decoder_.lastDetection_;
        decoder_.remember(memo.kind, memo.code);
        return memo.kind;
    }
    // This look may stop once the kind is clear, so it yields no code to keep: the memo stays as
    // it was and lastCode_ is emptied.
    const Kind found = decoder_.detect(in, Detail::KindOnly, formBegun).kind;
    decoder_.remember(found, std::nullopt);
    return found;
}

Plan TDecoder::FileInput::guessOrVerdict()
{
    InputFile in;
    const bool opened = in.open(decoder_.fromFile, true, decoder_.viewBytes);
    // verdict() opens the file anew and deals with both cases: it returns the kept verdict, or
    // detects on a source that did not open.
    if (!opened || remembered(in)) {
        const Verdict found = verdict();
        return {found.kind, found.code};
    }
    const FileIdentity identity = in.identity();
    const Verdict found = decoder_.detect(in, Detail::KindAndFormCode);
    // KindAndFormCode may stop at the first pairs counted in a mail, so the code found is not
    // final and is not kept. If the guess fails, planAfterWrongGuess asks again with KindAndCode,
    // which reads on.
    if (found.kind == Kind::Mail) {
        decoder_.remember(Kind::Mail, Code::Jis);  // until the decoding meets an 8-bit byte
        return {Kind::Mail, Code::Jis, Start::JisGuess};
    }
    decoder_.remember(found.kind, found.code);
    if (!in.failed() && settledBeforeNow(identity))
        keep(identity, found);
    return {found.kind, found.code};
}

ByteSource* TDecoder::MemoryInput::open(bool ctrlZEndsInput)
{
    // emplace replaces the source of an earlier pass, so each pass starts at the first byte; the
    // pointer holds until close() or the next open().
    return &source_.emplace(bytes_, ctrlZEndsInput, viewOf(decoder_.viewBytes));
}

Plan TDecoder::MemoryInput::detect(Detail detail, bool* formBegun)
{
    MemorySource in(bytes_, true, viewOf(decoder_.viewBytes));
    const Verdict verdict = decoder_.detect(in, detail, formBegun);
    if (detail == Detail::KindOnly) {
        decoder_.remember(verdict.kind, std::nullopt);
        return {verdict.kind};
    }
    if (verdict.kind == Kind::Mail && detail == Detail::KindAndFormCode) {
        decoder_.remember(Kind::Mail, Code::Jis);  // until the decoding meets an 8-bit byte
        return {Kind::Mail, Code::Jis, Start::JisGuess};
    }
    decoder_.remember(verdict.kind, verdict.code);
    return {verdict.kind, verdict.code};
}

ByteSource* TDecoder::StreamInput::open(bool ctrlZEndsInput)
{
    return stream_.openStream(prefix_, fd_, ctrlZEndsInput, decoder_.viewBytes) ? &stream_ : nullptr;
}

std::string TDecoder::StreamInput::failure() const { return decoder_messages::kSystemError; }

Plan TDecoder::StreamInput::detect(Detail, bool*)
{
    // Nothing is read here: bytes taken from the stream for detection would be missing from its
    // one pass.
    decoder_.remember(Kind::Mail, std::nullopt);
    return {Kind::Mail};
}

void TDecoder::remember(Kind kind, std::optional<Code> code)
{
    lastKind_ = kind;
    lastCode_ = code;
}
