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
// Execute given the code (fromCode not "AUTO") only settles the kind: it
// reads a mail up to its first pair in a segment and a form only for
// ESC $ B once a pair is counted, then decodes. With "AUTO", a mail is
// decoded as JIS, which is the verdict on any 7-bit mail, and detected and
// decoded again only if an 8-bit byte shows up.
//
// Detection remembers its verdict on the last file it read; asked again
// about the same file, unchanged (same device, inode, size and modification
// time), it answers without reading it again. Execute relies on that when
// the caller has just detected the file itself.

#include "decoder/decoder_messages.h"
#include "platform/tcomponent.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

class ByteSource;
class InputFile;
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

    // An already-open descriptor that Execute writes to instead of creating
    // toFile (the command-line decoder's standard output); -1 when unused.
    int toDescriptor = -1;
    // Where Execute hands its output, a buffer at a time, instead of a file
    // (the command-line decoder's UTF-8 conversion); false from it stops the
    // decoding as a failed write does. Unused when empty. Past the first MiB
    // it is called on a thread of Execute's own while the decoding goes on,
    // one buffer after another, and never after Execute returns.
    std::function<bool(const unsigned char* data, std::size_t size)> toSink;
    // Takes back everything that toSink was handed since Execute began;
    // false when it could not. With it, Execute may decode a mail as JIS at
    // once (see below) while writing to the sink; without it, never.
    std::function<bool()> toSinkRestart;
    // Optional, with toSink and toSinkRestart: how a short Shift JIS text is
    // written in UTF-8 (nothing when it is not whole characters). With it, a
    // mail decoded as JIS on a guess goes to toSink in UTF-8 straight away,
    // and toSinkGetsUtf8() is true meanwhile; where that cannot be done
    // exactly, toSinkRestart is called and the mail is decoded again in
    // Shift JIS, as when an 8-bit byte shows up.
    std::function<std::optional<std::string>(std::string_view)> utf8Of;
    bool toSinkGetsUtf8() const { return sinkGetsUtf8_; }
    // True when the last Execute showed a message because its output
    // (toFile, toDescriptor or toSink) could not be written, rather than
    // because fromFile could not be read.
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
    void DetectKindAndCode(std::string& kind, std::string& code);
    // The verdict of the last detection, DetectKindAndCode's own or the one
    // inside Execute: a caller that lets Execute detect can still tell a
    // plain-text file (nothing decoded) and its code. Execute given a code
    // (fromCode not "AUTO") looks only for the kind, reading as little as
    // that needs; lastCode() is then empty unless the verdict was known.
    const std::string& lastKind() const { return lastKind_; }
    const std::string& lastCode() const { return lastCode_; }
    void ConvertString(std::string_view s, std::string& result);

    // The file entry points on bytes in memory: `input` stands for the
    // contents of fromFile and `output` receives what toFile would (it is
    // replaced). They read and write no file, so they show no message, and
    // they use the non-virtual decoders: an override of DecodeMailFile or
    // DecodeFormFile does not reach them (the per-pair operations do).
    void DetectKindAndCode(std::string_view input, std::string& kind, std::string& code);
    // False for kind NOURL: nothing is decoded and `output` is left alone.
    bool Execute(std::string_view input, std::string& output);
    void DecodeMail(std::string_view input, const std::string& code, std::string& output);
    void DecodeForm(std::string_view input, const std::string& code, std::string& output);

    // Execute given the code (fromCode not "AUTO") for an input that can be
    // read only once, such as a pipe: `prefix` holds its first bytes and
    // `fd` gives the rest. Where the prefix settles that the input is mail
    // whatever follows (mailSettledBy), the mail is decoded from the prefix
    // on into toDescriptor, toSink or toFile, giving what Execute gives for
    // the whole input, and true is returned; otherwise false, with nothing
    // read from `fd` and nothing written. Like the memory entry points, it
    // uses the non-virtual decoder.
    bool ExecuteStream(std::string_view prefix, int fd);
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
    virtual void DecodeMailFile(const std::string& code);
    virtual void DecodeFormFile(const std::string& code);
    virtual void PercentEncode(std::string_view s, std::string& result);
    virtual std::string ByteToInternal(unsigned char x);
    virtual std::string ExtKanaToSJIS(unsigned char code);
    virtual int HexDigitValue(unsigned char x);
    virtual int SaveAndClearAttributes(const std::string& path);
    virtual void RestoreAttributes(const std::string& path, int attributes);

private:
    // Pairs of a string through the classifier `isPair`, bytes outside a pair through ByteToInternal.
    template <class PairRule, class ConvertPair>
    void toInternal(std::string_view s, std::string& result, PairRule isPair, ConvertPair convertPair);

    PairTables& tables();
    // How far detection counts: the kind and code; only the kind (counting
    // stops at the first pair); or the kind, and the code of a form only.
    enum class Detail { KindAndCode, KindOnly, KindAndFormCode };
    // Kind and code of the input, read from its start (twice for mail).
    // With `formBegun` (kind only), a form stops the detection at its first
    // pair and sets *formBegun; only an ESC $ B further on could make it mail.
    void detect(ByteSource& in, std::string& kind, std::string& code, Detail detail = Detail::KindAndCode,
                bool* formBegun = nullptr);
    // The kind of fromFile, for an Execute that is given the code; with
    // `formBegun`, as detect() says.
    std::string detectKind(bool* formBegun = nullptr);

    // Execute with a given code decodes what has begun as form data while
    // the rest is looked at for ESC $ B, instead of reading all of it first.
    // Only where an output already written can be cut back: a sink with its
    // restart, or a descriptor of a regular file (an output file that the
    // decoder creates is not cut back: the form may turn out to be no mail
    // and no form either, which writes nothing there).
    bool outputCanStartOver();
    // Where the decoder's output begins in the descriptor it is given.
    off_t outputStart() const;
    // Cuts the output back to `start` (outputStart()), or restarts the
    // sink; false when that failed (a message has been shown then).
    bool startOutputOver(off_t start);
    // Decodes a form on that guess; where an ESC $ B shows up, detects the
    // kind and decodes again, replacing what was written.
    void decodeGuessedForm(const std::string& code);

    // Execute with "AUTO" does not count the pairs of a mail: it guesses the
    // verdict of a 7-bit mail (JIS: Shift JIS and EUC-JP pairs need an 8-bit
    // byte) and decodes with it, while the mail decoder watches for an
    // 8-bit byte. Only where an output already written can be replaced.
    bool canGuessJIS();
    // Detection for Execute with "AUTO": true when fromFile is a mail whose
    // code is guessed (code "JIS"); otherwise the verdict of detection.
    bool detectOrGuess(std::string& kind, std::string& code);
    // Decodes with the guess; where an 8-bit byte shows up, detects and
    // decodes again with the verdict, replacing what was written.
    void decodeGuessedMail();
    void decodeGuessedMailAsUtf8();
    struct JisGuess {
        bool active = false;    // DecodeMailFile is to watch for 8-bit bytes
        bool watched = false;   // it did
        bool eightBit = false;  // it met one
    };
    JisGuess jisGuess_;
    bool sinkGetsUtf8_ = false;
    bool outputFailed_ = false;
    // True when the verdict kept from the last detection is that of `in`.
    bool remembers(const InputFile& in) const;
    void showMessage(const std::string& text);
    // A message about a decoding that failed, in its output or not.
    void showFailure(const std::string& text, bool inOutput);

    std::unique_ptr<PairTables> tables_;
    std::unique_ptr<DetectionMemo> lastDetection_;  // the verdict on a file that has not changed since
    std::string lastKind_;
    std::string lastCode_;
};
