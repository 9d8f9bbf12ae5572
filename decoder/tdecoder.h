// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// TDecoder turns Japanese mail text (ISO-2022-JP segments, quoted-printable
// soft line breaks) and URL-encoded form submissions into Shift JIS text.
//
//   DetectKindAndCode  content kind ("MAIL", "FORM", "NOURL") and code name
//                      ("SJIS", "EUC", "JIS") of fromFile
//   Execute            detects, settles the code and decodes fromFile into toFile
//   ConvertString      one string from fromCode to toCode
//
// The per-pair operations are virtual and pure. The file passes look them up
// in tables that are filled once per instance from those same virtual
// operations, so an override is honoured everywhere at table speed.
//
// Every Execute, whatever it reads (fromFile, bytes in memory, a stream read
// once) and wherever it writes (toFile or an OutputTarget), takes one route
// (decoding_route.cpp): detection, a plan (decoding_plan.h), and the
// decoding of that plan into the target. Where the target can take back
// what it was given, the plan may start on a guess. Given the code
// (fromCode not "AUTO"), only the kind is settled: a mail is read up to its
// first pair in a segment and a form only for ESC $ B once a pair is
// counted, then decoded. With "AUTO", a mail is decoded as JIS, which is
// the verdict on any 7-bit mail, and detected and decoded again only if an
// 8-bit byte shows up.
//
// Detection remembers its verdict on the last file it read; asked again
// about the same file, unchanged (same device, inode, size and modification
// time), it answers without reading it again. Execute relies on that when
// the caller has just detected the file itself.

#include "decoder/decoder_messages.h"
#include "decoder/decoding_plan.h"
#include "decoder/output_target.h"
#include "platform/tcomponent.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ByteSink;
class ByteSource;
class PairTables;
struct DetectionMemo;

class TDecoder : public TComponent {
public:
    explicit TDecoder(TComponent* owner = nullptr);
    ~TDecoder() override;

    // Published properties, in their declared order.
    bool toChar = false;           // ConvertString percent-encodes its result
    std::string fromCode = "AUTO";  // "SJIS", "EUC", "JIS" or "AUTO"
    std::string fromFile;          // the file that detection and Execute read
    std::string toFile;            // Execute's output; empty: "$$Dec.tmp" in the private folder
    std::string toCode = "SJIS";   // what ConvertString converts into: "SJIS" or "EUC"

    // True when the last Execute showed a message because its output
    // (toFile or the target) could not be written, rather than because
    // fromFile could not be read.
    bool outputFailed() const { return outputFailed_; }

    // At most this many bytes of the input are in view of the passes at a
    // time: a file is read in pieces of this size, and a memory input is
    // handed to them likewise. 0 for the defaults: reads of 256 KiB (512 KiB
    // once read ahead), all of a memory input at once. Tests set it to put the rules across the
    // edges of what is in view.
    std::size_t viewBytes = 0;

    // Where the decoders' messages go; standard error unless the caller sets it.
    MessageSink onMessage = writeMessageToStandardError;

    void Execute();
    // Execute into `target` instead of toFile; false for kind NOURL, which
    // writes nothing.
    bool Execute(OutputTarget& target);
    void DetectKindAndCode(std::string& kind, std::string& code);
    // The verdict of the last detection, DetectKindAndCode's own or the one
    // inside Execute: a caller that lets Execute detect can still tell a
    // plain-text file (nothing decoded) and its code. Execute given a code
    // (fromCode not "AUTO") looks only for the kind, reading as little as
    // that needs; lastCode() is then empty unless the verdict was known.
    const std::string& lastKind() const;
    const std::string& lastCode() const;
    void ConvertString(std::string_view s, std::string& result);

    // The file entry points on bytes in memory: `input` stands for the
    // contents of fromFile and `output` receives what toFile would (it is
    // replaced). They read and write no file, so they show no message (but
    // for a target that refuses its text), and they use the non-virtual
    // decoders: an override of DecodeMailFile or DecodeFormFile does not
    // reach them (the per-pair operations do).
    void DetectKindAndCode(std::string_view input, std::string& kind, std::string& code);
    // False for kind NOURL: nothing is decoded and `output` is left alone.
    bool Execute(std::string_view input, std::string& output);
    // The same, with its text appended to `target`.
    bool Execute(std::string_view input, OutputTarget& target);
    void DecodeMail(std::string_view input, const std::string& code, std::string& output);
    void DecodeForm(std::string_view input, const std::string& code, std::string& output);

    // Execute given the code (fromCode not "AUTO") for an input that can be
    // read only once, such as a pipe: `prefix` holds its first bytes and
    // `fd` gives the rest. Where the prefix settles that the input is mail
    // whatever follows (mailSettledBy), the mail is decoded from the prefix
    // on into `target`, giving what Execute gives for the whole input, and
    // true is returned; otherwise false, with nothing read from `fd` and
    // nothing written. Like the memory entry points, it uses the
    // non-virtual decoder.
    bool ExecuteStream(std::string_view prefix, int fd, OutputTarget& target);
    // True when `prefix`, the first bytes of an input, makes it mail for
    // Execute given the code, whatever follows: it holds an ESC $ B (before
    // any Ctrl-Z) and a pair counted in a segment. Form data and plain text
    // are settled only by the whole input (an ESC $ B anywhere makes mail).
    bool mailSettledBy(std::string_view prefix);

    // The output path that an empty toFile stands for.
    static std::string defaultOutputPath();

    virtual bool IsSJISPair(unsigned char a, unsigned char b);
    virtual bool IsJISPair(unsigned char a, unsigned char b);
    virtual bool IsEUCPair(unsigned char a, unsigned char b);
    virtual void EUCToInternal(std::string_view s, std::string& result);
    virtual void SJISToInternal(std::string_view s, std::string& result);
    virtual void InternalToSJIS(std::string_view s, std::string& result);
    virtual void InternalToEUC(std::string_view s, std::string& result);
    // fromFile decoded into toFile; inside Execute, into its target.
    virtual void DecodeMailFile(const std::string& code);
    virtual void DecodeFormFile(const std::string& code);
    virtual void PercentEncode(std::string_view s, std::string& result);
    virtual std::string ByteToInternal(unsigned char x);
    virtual std::string ExtKanaToSJIS(unsigned char code);
    virtual int HexDigitValue(unsigned char x);
    virtual int SaveAndClearAttributes(const std::string& path);
    virtual void RestoreAttributes(const std::string& path, int attributes);

private:
    // Where a decoding reads (decoding_input.h), and what a pass on a guess
    // watches for (decoding_route.cpp).
    class Input;
    class FileInput;
    class MemoryInput;
    class StreamInput;
    struct Watch;
    // Execute's decoding under way, for DecodeMailFile and DecodeFormFile:
    // where they write and what they watch for.
    struct Decoding {
        OutputTarget* target;  // none: toFile, made anew by each decoder
        Watch* watch;
    };

    // Pairs of a string through the classifier `isPair`, bytes outside a pair through ByteToInternal.
    template <class PairRule, class ConvertPair>
    void toInternal(std::string_view s, std::string& result, PairRule isPair, ConvertPair convertPair);

    PairTables& tables();

    // The route of every Execute (decoding_route.cpp). The plan that
    // detection makes of the input for the target (toFile where there is
    // none); the plan carried out into the target, which gives the kind
    // decoded in the end; the plan that a wrong guess gives way to.
    Plan planFor(Input& input, OutputTarget* target);
    Kind carryOut(const Plan& plan, Input& input, OutputTarget* target);
    Plan planAfterWrongGuess(const Plan& guess, Input& input);
    // One decoding of the plan: through DecodeMailFile and DecodeFormFile
    // where the input is fromFile, by the decoders themselves otherwise.
    void decode(const Plan& plan, Input& input, OutputTarget* target, Watch* watch);
    // One decoder over the whole input into the target (toFile, made for the
    // pass, when there is none), ending where `watch` asks.
    void pass(Input& input, OutputTarget* target, Kind kind, Code code, Watch* watch);
    // toFile, made for a pass over `input`; none (with a message) when it cannot be.
    std::unique_ptr<ByteSink> createOutputFile(Input& input);
    // Takes back what the target was given; false (with a message) when it could not.
    bool restart(OutputTarget* target);
    // True for a mail decoded on the JIS guess into a target in UTF-8: the
    // pass writes UTF-8 itself.
    static bool writesUtf8(const OutputTarget* target, Kind kind, Code code, const Watch* watch);
    bool executeFile(FileInput& input, OutputTarget* target);

    // How far detection counts: the kind and code; only the kind (counting
    // stops at the first pair); or the kind, and the code of a form only.
    enum class Detail { KindAndCode, KindOnly, KindAndFormCode };
    struct Verdict {
        Kind kind;
        Code code;
    };
    // Kind and code of the input, read from its start (twice for mail).
    // With `formBegun` (kind only), a form stops the detection at its first
    // pair and sets *formBegun; only an ESC $ B further on could make it mail.
    Verdict detect(ByteSource& in, Detail detail = Detail::KindAndCode, bool* formBegun = nullptr);
    // The verdict that lastKind() and lastCode() give.
    void remember(Kind kind, std::optional<Code> code);

    void showMessage(const std::string& text);
    // A message about a decoding that failed, in its output or not.
    void showFailure(const std::string& text, bool inOutput);

    bool outputFailed_ = false;
    Decoding* decoding_ = nullptr;
    std::unique_ptr<PairTables> tables_;
    std::unique_ptr<DetectionMemo> lastDetection_;  // the verdict on a file that has not changed since
    std::optional<Kind> lastKind_;
    std::optional<Code> lastCode_;
};
