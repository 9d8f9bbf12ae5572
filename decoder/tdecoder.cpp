// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/tdecoder.h"

#include "decoder/code_rules.h"
#include "decoder/decoding_input.h"
#include "decoder/detection.h"
#include "decoder/memory_target.h"
#include "decoder/pair_tables.h"
#include "platform/file_attributes.h"
#include "platform/user_folders.h"

#include <cstdint>

namespace {

// Serves the decoder's entry points by wrapping what they read as an input and where they write as
// a target, then handing both to planning and decoding. String conversion is done here through an
// internal form of two-byte units: bytes are paired into units, units become Shift JIS or EUC, and
// percent-encoding comes last. The virtual per-pair operations forward to the rules namespace
// unless overridden. A view size of zero means no limit and reaches memory sources as SIZE_MAX.
std::size_t viewOf(std::size_t viewBytes) { return viewBytes ? viewBytes : SIZE_MAX; }

std::string bytesOf(const rules::byte* p, int count) { return std::string(reinterpret_cast<const char*>(p), count); }

}  // namespace

TDecoder::TDecoder(TComponent* owner) : TComponent(owner) {}

// Defaulted here because the header only declares PairTables and DetectionMemo, and the unique_ptr
// members need the complete types to delete them.
TDecoder::~TDecoder() = default;

std::string TDecoder::defaultOutputPath() { return (platform::privateFolder() / "$$Dec.tmp").string(); }

PairTables& TDecoder::tables()
{
    // Built on first use, not in the constructor, where a virtual call would not yet reach a
    // derived class's overrides. Later calls reuse the tables, so an override whose answers change
    // after that is not looked up again.
    if (!tables_)
        tables_ = std::make_unique<PairTables>(*this);
    return *tables_;
}

void TDecoder::showMessage(const std::string& text)
{
    if (onMessage)
        onMessage(text, decoder_messages::kCaption, decoder_messages::kIconError);
}

void TDecoder::showFailure(const std::string& text, bool inOutput)
{
    // Stays set once an output failure is seen, even if a failure outside the output follows; the
    // Execute entry points clear it before they plan.
    outputFailed_ = outputFailed_ || inOutput;
    showMessage(text);
}

const std::string& TDecoder::lastKind() const
{
    // The function returns a reference, so the answer without a verdict needs a string that
    // outlives the call.
    static const std::string kNone;
    return lastKind_ ? kindName(*lastKind_) : kNone;
}

const std::string& TDecoder::lastCode() const
{
    static const std::string kNone;
    return lastCode_ ? codeName(*lastCode_) : kNone;
}

// The published entry points, each mapped onto the route: an input, a
// target (toFile where there is none), the plan that detection makes, and
// that plan carried out.

void TDecoder::DetectKindAndCode(std::string& kind, std::string& code)
{
    const Verdict verdict = FileInput(*this).verdict();
    kind = kindName(verdict.kind);
    code = codeName(verdict.code);
}

void TDecoder::DetectKindAndCode(std::string_view input, std::string& kind, std::string& code)
{
    MemorySource in(input, true, viewOf(viewBytes));
    const Verdict verdict = detect(in);
    kind = kindName(verdict.kind);
    code = codeName(verdict.code);
}

void TDecoder::Execute()
{
    FileInput input(*this);
    executeFile(input, nullptr);
}

bool TDecoder::Execute(OutputTarget& target)
{
    FileInput input(*this);
    return executeFile(input, &target);
}

bool TDecoder::executeFile(FileInput& input, OutputTarget* target)
{
    outputFailed_ = false;
    const Plan plan = planFor(input, target);
    // Both calls are virtual and enclose the decoding alone: the plan is already made when the
    // attributes are cleared, and the saved value goes back once the last pass is over.
    const int attributes = SaveAndClearAttributes(fromFile);
    const Kind decoded = carryOut(plan, input, target);
    RestoreAttributes(fromFile, attributes);
    return decoded != Kind::PlainText;
}

bool TDecoder::Execute(std::string_view input, std::string& output)
{
    // Decodes into a string of its own and swaps at the end, so `output` keeps its contents for
    // plain text, and `input` may be a view of it.
    std::string text;
    MemoryTarget target(text);
    if (!Execute(input, target))
        return false;
    output.swap(text);
    return true;
}

bool TDecoder::Execute(std::string_view bytes, OutputTarget& target)
{
    outputFailed_ = false;
    MemoryInput input(*this, bytes);
    return carryOut(planFor(input, &target), input, &target) != Kind::PlainText;
}

bool TDecoder::ExecuteStream(std::string_view prefix, int fd, OutputTarget& target)
{
    // Checked before outputFailed_ is cleared, so a refused call leaves the result of the previous
    // Execute in place. The prefix has settled the kind as mail, hence the result of carryOut is
    // not needed below.
    if (fromCode == "AUTO" || !mailSettledBy(prefix))
        return false;
    outputFailed_ = false;
    StreamInput input(*this, prefix, fd);
    carryOut(planFor(input, &target), input, &target);
    return true;
}

bool TDecoder::mailSettledBy(std::string_view prefix)
{
    // The kind detection of Execute given the code, on what is known: the
    // segment pass decides each step on three bytes in view, so a pair that
    // it counts in the prefix it counts in the whole input too, and only
    // mail has segments to count in.
    MemorySource in(prefix, true, viewOf(viewBytes));
    PairCounts counts;
    return countSegmentPairs(in, tables(), counts, true) && !counts.none();
}

void TDecoder::DecodeMail(std::string_view input, const std::string& code, std::string& output)
{
    output.clear();
    MemoryInput in(*this, input);
    MemoryTarget target(output);
    pass(in, &target, Kind::Mail, mailCodeNamed(code), nullptr);
}

void TDecoder::DecodeForm(std::string_view input, const std::string& code, std::string& output)
{
    output.clear();
    MemoryInput in(*this, input);
    MemoryTarget target(output);
    pass(in, &target, Kind::Form, formCodeNamed(code), nullptr);
}

// Inside Execute, the target and the watch of its decoding; otherwise toFile.
void TDecoder::DecodeMailFile(const std::string& code)
{
    FileInput input(*this);
    const Decoding decoding = decoding_ ? *decoding_ : Decoding{nullptr, nullptr};
    pass(input, decoding.target, Kind::Mail, mailCodeNamed(code), decoding.watch);
}

void TDecoder::DecodeFormFile(const std::string& code)
{
    FileInput input(*this);
    const Decoding decoding = decoding_ ? *decoding_ : Decoding{nullptr, nullptr};
    pass(input, decoding.target, Kind::Form, formCodeNamed(code), decoding.watch);
}

// Goes from fromCode to internal units and from those to toCode. Text in "JIS" is taken as
// internal units already; any other unlisted fromCode, "AUTO" included, gives an empty result.
// With a toCode that is neither "SJIS" nor "EUC", the internal units themselves are the result.
void TDecoder::ConvertString(std::string_view s, std::string& result)
{
    if (rules::sameCodeName(fromCode, "SJIS"))
        SJISToInternal(s, result);
    else if (rules::sameCodeName(fromCode, "EUC"))
        EUCToInternal(s, result);
    else if (rules::sameCodeName(fromCode, "JIS"))
        result = std::string(s);
    else
        result.clear();

    std::string converted;
    if (rules::sameCodeName(toCode, "SJIS")) {
        InternalToSJIS(result, converted);
        result.swap(converted);
    } else if (rules::sameCodeName(toCode, "EUC")) {
        InternalToEUC(result, converted);
        result.swap(converted);
    }
    if (toChar) {
        PercentEncode(result, converted);
        result.swap(converted);
    }
}

bool TDecoder::IsSJISPair(unsigned char a, unsigned char b) { return rules::isSJISPair(a, b); }
bool TDecoder::IsJISPair(unsigned char a, unsigned char b) { return rules::isJISPair(a, b); }
bool TDecoder::IsEUCPair(unsigned char a, unsigned char b) { return rules::isEUCPair(a, b); }

// Keeps one byte back until the next shows whether they pair. In Shift JIS 41 82 A0, the 41 does
// not pair with 82 and is converted alone, 82 is held, and 82 A0 then becomes the unit 24 22.
template <class PairRule, class ConvertPair>
void TDecoder::toInternal(std::string_view s, std::string& result, PairRule isPair, ConvertPair convertPair)
{
    std::string internal;  // `s` may be a view of `result`
    // The longest case is input without pairs, where each byte grows into a two-byte unit.
    internal.reserve(s.size() * 2);
    // Minus one lies outside the byte values, so a zero byte can be held like any other.
    int held = -1;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (held < 0) {
            held = b;
        } else if ((this->*isPair)(static_cast<unsigned char>(held), b)) {
            rules::byte unit[2];
            convertPair(static_cast<unsigned char>(held), b, unit);
            internal += bytesOf(unit, 2);
            held = -1;
        } else {
            internal += ByteToInternal(static_cast<unsigned char>(held));
            // The second byte is not used up by a failed match: it may itself begin the next pair.
            held = b;
        }
    }
    // A last byte with no partner still has to be written, or the text would lose its end.
    if (held >= 0)
        internal += ByteToInternal(static_cast<unsigned char>(held));
    result = std::move(internal);
}

void TDecoder::SJISToInternal(std::string_view s, std::string& result)
{
    // A call through a pointer to a virtual member still dispatches, so an override of IsSJISPair
    // decides the pairing, while the conversion of the pair is a fixed rule.
    toInternal(s, result, &TDecoder::IsSJISPair, rules::sjisPairToJIS);
}

void TDecoder::EUCToInternal(std::string_view s, std::string& result)
{
    toInternal(s, result, &TDecoder::IsEUCPair, rules::eucPairToInternal);
}

void TDecoder::InternalToSJIS(std::string_view s, std::string& result)
{
    std::string sjis;  // `s` may be a view of `result`
    sjis.reserve(s.size());
    // Steps by whole units; an odd byte at the end belongs to no unit and gives no output.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const auto c1 = static_cast<unsigned char>(s[i]), c2 = static_cast<unsigned char>(s[i + 1]);
        // A marker followed by 20..5F goes to unitToSJIS with the ordinary units; any other second
        // byte, such as 60, goes through the virtual ExtKanaToSJIS so that an override takes
        // effect.
        if (c1 == rules::kKanaMarker && !(c2 >= 0x20 && c2 <= 0x5F)) {
            sjis += ExtKanaToSJIS(c2);
            continue;
        }
        rules::byte out[2];
        sjis += bytesOf(out, rules::unitToSJIS(c1, c2, out));
    }
    result = std::move(sjis);
}

void TDecoder::InternalToEUC(std::string_view s, std::string& result)
{
    std::string euc;  // `s` may be a view of `result`
    euc.reserve(s.size());
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        rules::byte out[2];
        // The rule reports how many bytes it wrote, and only those are appended; the buffer limits
        // a unit to two, so the reserved size is enough.
        const int n = rules::unitToEUC(static_cast<unsigned char>(s[i]), static_cast<unsigned char>(s[i + 1]), out);
        euc += bytesOf(out, n);
    }
    result = std::move(euc);
}

void TDecoder::PercentEncode(std::string_view s, std::string& result) { result = rules::percentEncode(s); }

std::string TDecoder::ByteToInternal(unsigned char x)
{
    rules::byte unit[2];
    rules::byteToInternal(x, unit);
    return bytesOf(unit, 2);
}

std::string TDecoder::ExtKanaToSJIS(unsigned char code)
{
    rules::byte out[2];
    rules::extKanaToSJIS(code, out);
    return bytesOf(out, 2);
}

int TDecoder::HexDigitValue(unsigned char x) { return rules::hexDigitValue(x); }

int TDecoder::SaveAndClearAttributes(const std::string& path) { return platform::saveAndClearAttributes(path.c_str()); }

void TDecoder::RestoreAttributes(const std::string& path, int attributes)
{
    platform::restoreAttributes(path.c_str(), attributes);
}
