#include "decoder/tdecoder.h"

#include "decoder/code_rules.h"
#include "decoder/detection.h"
#include "decoder/form_decoding.h"
#include "decoder/mail_decoding.h"
#include "decoder/pair_tables.h"
#include "platform/file_attributes.h"
#include "platform/user_folders.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

struct DetectionMemo {
    std::string path;
    FileIdentity identity;
    std::string kind;
    std::string code;
};

namespace {

// File times move in coarse ticks: a file changed within the same tick as
// our look at it could change again without its time changing. A verdict is
// kept only on a file that was last changed well before it was read.
bool settledBeforeNow(const FileIdentity& identity)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - identity.modifiedSeconds >= 2;
}

std::size_t viewOf(std::size_t viewBytes) { return viewBytes ? viewBytes : SIZE_MAX; }

std::string bytesOf(const rules::byte* p, int count) { return std::string(reinterpret_cast<const char*>(p), count); }

}  // namespace

TDecoder::TDecoder(TComponent* owner) : TComponent(owner) {}

TDecoder::~TDecoder() = default;

std::string TDecoder::defaultOutputPath() { return (platform::privateFolder() / "$$Dec.tmp").string(); }

PairTables& TDecoder::tables()
{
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
    outputFailed_ = outputFailed_ || inOutput;
    showMessage(text);
}

bool TDecoder::remembers(const InputFile& in) const
{
    return lastDetection_ && lastDetection_->path == fromFile && lastDetection_->identity == in.identity();
}

void TDecoder::DetectKindAndCode(std::string& kind, std::string& code)
{
    InputFile in;
    const bool opened = in.open(fromFile, true, viewBytes);
    if (opened && remembers(in)) {
        kind = lastKind_ = lastDetection_->kind;
        code = lastCode_ = lastDetection_->code;
        return;
    }
    const FileIdentity identity = in.identity();
    detect(in, kind, code);
    lastKind_ = kind;
    lastCode_ = code;
    if (opened && !in.failed() && settledBeforeNow(identity))
        lastDetection_ = std::make_unique<DetectionMemo>(DetectionMemo{fromFile, identity, kind, code});
    else
        lastDetection_.reset();
}

std::string TDecoder::detectKind(bool* formBegun)
{
    InputFile in;
    if (in.open(fromFile, true, viewBytes) && remembers(in)) {
        lastCode_ = lastDetection_->code;
        return lastKind_ = lastDetection_->kind;
    }
    std::string code;
    detect(in, lastKind_, code, Detail::KindOnly, formBegun);
    lastCode_.clear();
    return lastKind_;
}

bool TDecoder::outputCanStartOver()
{
    if (toSink)
        return static_cast<bool>(toSinkRestart);  // what went to a sink must be taken back by its owner
    struct stat st {};
    return toDescriptor >= 0 && ::fstat(toDescriptor, &st) == 0 && S_ISREG(st.st_mode) &&
           ::lseek(toDescriptor, 0, SEEK_CUR) >= 0;
}

off_t TDecoder::outputStart() const { return toDescriptor >= 0 ? ::lseek(toDescriptor, 0, SEEK_CUR) : 0; }

bool TDecoder::startOutputOver(off_t start)
{
    const bool restarted = toSink ? toSinkRestart()
                           : toDescriptor < 0 || (::ftruncate(toDescriptor, start) == 0 && ::lseek(toDescriptor, start, SEEK_SET) == start);
    if (!restarted)
        showFailure(decoder_messages::kSystemError, true);
    return restarted;
}

bool TDecoder::canGuessJIS()
{
    if (!tables().standardRules())
        return false;
    if (!toSink && toDescriptor < 0)
        return true;  // the output file is created anew by each decoding
    return outputCanStartOver();
}

bool TDecoder::detectOrGuess(std::string& kind, std::string& code)
{
    InputFile in;
    const bool opened = in.open(fromFile, true, viewBytes);
    if (!opened || remembers(in)) {
        DetectKindAndCode(kind, code);
        return false;
    }
    const FileIdentity identity = in.identity();
    detect(in, kind, code, Detail::KindAndFormCode);
    lastKind_ = kind;
    if (kind == "MAIL") {
        lastCode_ = code = "JIS";  // until the decoding meets an 8-bit byte
        return true;
    }
    lastCode_ = code;
    if (!in.failed() && settledBeforeNow(identity))
        lastDetection_ = std::make_unique<DetectionMemo>(DetectionMemo{fromFile, identity, kind, code});
    return false;
}

void TDecoder::decodeGuessedMail()
{
    const off_t start = outputStart();
    jisGuess_ = {true, false, false};
    DecodeMailFile("JIS");
    const JisGuess guess = jisGuess_;
    jisGuess_ = {};
    if (guess.watched && !guess.eightBit)
        return;  // a 7-bit mail: its verdict is JIS
    std::string kind, code;
    DetectKindAndCode(kind, code);
    if (!guess.watched && code == "JIS")
        return;  // decoded whole, by an override, with the right code
    if (startOutputOver(start))
        DecodeMailFile(code);
}

void TDecoder::detect(ByteSource& in, std::string& kind, std::string& code, Detail detail, bool* formBegun)
{
    PairCounts counts;
    kind = "FORM";
    if (!countEscapedPairs(in, tables(), counts, detail == Detail::KindOnly, formBegun)) {  // it holds ESC $ B
        counts = {};
        if (in.rewind() && countSegmentPairs(in, tables(), counts, detail != Detail::KindAndCode))
            kind = "MAIL";
    }
    if (counts.none())
        kind = "NOURL";
    code = codeVerdict(counts);
}

void TDecoder::DetectKindAndCode(std::string_view input, std::string& kind, std::string& code)
{
    MemorySource in(input, true, viewOf(viewBytes));
    detect(in, kind, code);
}

bool TDecoder::Execute(std::string_view input, std::string& output)
{
    std::string kind, code;
    MemorySource in(input, true, viewOf(viewBytes));
    const bool guess = fromCode == "AUTO" && tables().standardRules();
    detect(in, kind, code, fromCode != "AUTO" ? Detail::KindOnly : guess ? Detail::KindAndFormCode : Detail::KindAndCode);
    if (fromCode != "AUTO")
        code = fromCode;
    if (kind == "MAIL" && guess) {
        bool eightBit = false;
        output.clear();
        {
            MemorySource mail(input, true, viewOf(viewBytes));
            MemorySink out(output);
            decodeMail(mail, out, "JIS", tables(), &eightBit);
        }
        if (!eightBit)
            return true;  // a 7-bit mail: its verdict is JIS
        DetectKindAndCode(input, kind, code);
    }
    if (kind == "MAIL")
        DecodeMail(input, code, output);
    else if (kind == "FORM")
        DecodeForm(input, code, output);
    return kind != "NOURL";
}

void TDecoder::DecodeMail(std::string_view input, const std::string& code, std::string& output)
{
    output.clear();
    MemorySource in(input, true, viewOf(viewBytes));
    MemorySink out(output);
    decodeMail(in, out, code, tables());
}

void TDecoder::DecodeForm(std::string_view input, const std::string& code, std::string& output)
{
    output.clear();
    MemorySource in(input, false, viewOf(viewBytes));
    MemorySink out(output);
    decodeForm(in, out, code, tables());
}

void TDecoder::Execute()
{
    outputFailed_ = false;
    std::string kind, code;
    bool guessed = false;
    bool formBegun = false;
    if (fromCode != "AUTO") {  // the code is given: only the kind is needed
        kind = detectKind(outputCanStartOver() ? &formBegun : nullptr);
        code = fromCode;
    } else if (canGuessJIS()) {
        guessed = detectOrGuess(kind, code);
    } else {
        DetectKindAndCode(kind, code);
    }
    const int attributes = SaveAndClearAttributes(fromFile);
    if (kind == "MAIL" && guessed)
        decodeGuessedMail();
    else if (kind == "FORM" && formBegun)
        decodeGuessedForm(code);
    else if (kind == "MAIL")
        DecodeMailFile(code);
    else if (kind == "FORM")
        DecodeFormFile(code);
    RestoreAttributes(fromFile, attributes);
}

// Decodes the open input `in` into `sink` when it is set (the decoder's
// toSink, or a stand-in for it), otherwise into toDescriptor or toFile.
// `show` is told whether a failure was in the output.
template <class Decode>
static void decodeOpened(TDecoder& decoder, InputFile& in, const std::function<bool(const byte*, std::size_t)>& sink,
                         Decode decode, const std::function<void(const std::string&, bool inOutput)>& show)
{
    OutputFile out;
    if (sink) {
        out.attach(sink);
    } else if (decoder.toDescriptor >= 0) {
        out.attach(decoder.toDescriptor);
    } else if (const std::string path = decoder.toFile.empty() ? TDecoder::defaultOutputPath() : decoder.toFile;
               !out.create(path, in)) {
        in.close();
        show(out.refusal().empty() ? std::string(decoder_messages::kSystemError)
                                   : decoder_messages::refusedOutput(path, out.refusal()),
             true);
        return;
    }
    bool ok = decode(in, out);
    ok = out.close() && ok;
    in.close();
    if (!ok)
        show(decoder_messages::kSystemError, out.failed());
}

// Decodes fromFile as decodeOpened does.
template <class Decode>
static void decodeFile(TDecoder& decoder, bool ctrlZEndsInput, const std::function<bool(const byte*, std::size_t)>& sink,
                       Decode decode, const std::function<void(const std::string&, bool inOutput)>& show)
{
    InputFile in;
    if (!in.open(decoder.fromFile, ctrlZEndsInput, decoder.viewBytes)) {
        show(decoder_messages::missingFile(decoder.fromFile), false);
        return;
    }
    decodeOpened(decoder, in, sink, decode, show);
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

bool TDecoder::ExecuteStream(std::string_view prefix, int fd)
{
    if (fromCode == "AUTO" || !mailSettledBy(prefix))
        return false;
    lastKind_ = "MAIL";
    lastCode_.clear();
    outputFailed_ = false;
    InputFile in;
    if (!in.openStream(prefix, fd, true, viewBytes)) {
        showMessage(decoder_messages::kSystemError);
        return true;
    }
    const std::string code = fromCode;
    decodeOpened(
        *this, in, toSink, [&](InputFile& input, OutputFile& out) { return decodeMail(input, out, code, tables()); },
        [this](const std::string& text, bool inOutput) { showFailure(text, inOutput); });
    return true;
}

void TDecoder::DecodeMailFile(const std::string& code)
{
    bool* eightBit = jisGuess_.active ? &jisGuess_.eightBit : nullptr;
    jisGuess_.watched = jisGuess_.active;
    if (eightBit && code == "JIS" && toSink && toSinkRestart && utf8Of) {
        decodeGuessedMailAsUtf8();
        return;
    }
    decodeFile(
        *this, true, toSink,
        [&](InputFile& in, OutputFile& out) { return decodeMail(in, out, code, tables(), eightBit); },
        [this](const std::string& text, bool inOutput) { showFailure(text, inOutput); });
}

// A mail guessed to be JIS, written to the sink in UTF-8. A pair whose
// output has no UTF-8 of its own shows in the output as PairTables::kNoUtf8:
// the sink is then refused it, and the guess counts as wrong, as for an
// 8-bit byte, so that the mail is decoded again in Shift JIS.
void TDecoder::decodeGuessedMailAsUtf8()
{
    tables().buildUtf8Output(utf8Of);
    std::atomic<bool> lost = false;
    const auto sink = [&](const unsigned char* data, std::size_t size) {
        if (std::memchr(data, PairTables::kNoUtf8, size)) {
            lost = true;
            return false;
        }
        return toSink(data, size);
    };
    sinkGetsUtf8_ = true;
    decodeFile(
        *this, true, sink,
        [&](InputFile& in, OutputFile& out) { return decodeMail(in, out, kJISToUTF8, tables(), &jisGuess_.eightBit); },
        [&](const std::string& text, bool inOutput) {
            if (!lost)
                showFailure(text, inOutput);
        });
    sinkGetsUtf8_ = false;
    jisGuess_.eightBit = jisGuess_.eightBit || lost;
}

void TDecoder::DecodeFormFile(const std::string& code)
{
    decodeFile(
        *this, false, toSink, [&](InputFile& in, OutputFile& out) { return decodeForm(in, out, code, tables()); },
        [this](const std::string& text, bool inOutput) { showFailure(text, inOutput); });
}

void TDecoder::decodeGuessedForm(const std::string& code)
{
    const off_t start = outputStart();
    bool mailStart = false;
    decodeFile(
        *this, false, toSink,
        [&](InputFile& in, OutputFile& out) {
            in.endAtMailStart();
            const bool decoded = decodeForm(in, out, code, tables());
            mailStart = in.sawMailStart();
            return decoded || mailStart;
        },
        [&](const std::string& text, bool inOutput) {
            if (!mailStart)
                showFailure(text, inOutput);
        });
    if (!mailStart || !startOutputOver(start))
        return;
    const std::string kind = detectKind();
    if (kind == "MAIL")
        DecodeMailFile(code);
    else if (kind == "FORM")
        DecodeFormFile(code);
}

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

template <class PairRule, class ConvertPair>
void TDecoder::toInternal(std::string_view s, std::string& result, PairRule isPair, ConvertPair convertPair)
{
    std::string internal;  // `s` may be a view of `result`
    internal.reserve(s.size() * 2);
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
            held = b;
        }
    }
    if (held >= 0)
        internal += ByteToInternal(static_cast<unsigned char>(held));
    result = std::move(internal);
}

void TDecoder::SJISToInternal(std::string_view s, std::string& result)
{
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
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const auto c1 = static_cast<unsigned char>(s[i]), c2 = static_cast<unsigned char>(s[i + 1]);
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
