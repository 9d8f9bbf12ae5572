// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Where TDecoder's route reads: fromFile, bytes in memory, or a stream that
// can be read only once. Each pass opens the input again from its start,
// and detection reads it by the same means; only a file read by name keeps
// a verdict from one detection to the next (tdecoder.h).

#include "decoder/byte_io.h"
#include "decoder/tdecoder.h"

#include <optional>
#include <string>
#include <string_view>

// The verdict kept on the last file detected, with what told that file's state.
struct DetectionMemo {
    std::string path;
    FileIdentity identity;
    Kind kind;
    Code code;
};

class TDecoder::Input {
public:
    explicit Input(TDecoder& decoder) : decoder_(decoder) {}
    virtual ~Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The input from its start for one pass (with `ctrlZEndsInput`, a byte
    // 0x1A ends it); nullptr when it cannot be read, failure() then says so.
    virtual ByteSource* open(bool ctrlZEndsInput) = 0;
    virtual void close() = 0;
    virtual std::string failure() const = 0;
    // Detection for the plan, as far as `detail` asks (with `formBegun`, as
    // TDecoder::detect says): a settled plan, or the JIS guess for a mail
    // whose pairs KindAndFormCode did not count. Remembers the verdict for
    // lastKind() and lastCode().
    virtual Plan detect(Detail detail, bool* formBegun = nullptr) = 0;
    // The file of a pass over fromFile: its reads can end at a mail's start
    // (a form decoded on its guess), and an output file is checked against
    // it. None for the other inputs.
    virtual InputFile* file() { return nullptr; }
    // True when Execute decodes through DecodeMailFile and DecodeFormFile,
    // which read fromFile.
    virtual bool throughOverrides() const { return false; }

protected:
    TDecoder& decoder_;
};

// fromFile, opened by name for each pass and each detection. Detection
// takes the verdict kept on it where the file has not changed since.
class TDecoder::FileInput final : public Input {
public:
    using Input::Input;

    ByteSource* open(bool ctrlZEndsInput) override;
    void close() override { file_.close(); }
    std::string failure() const override;
    Plan detect(Detail detail, bool* formBegun = nullptr) override;
    InputFile* file() override { return &file_; }
    bool throughOverrides() const override { return true; }

    // DetectKindAndCode's verdict, which is kept where it can be.
    Verdict verdict();

private:
    // The kind only, for an Execute given the code.
    Kind kind(bool* formBegun);
    // For an Execute with "AUTO" that may decode a mail on the JIS guess:
    // that guess where the mail's pairs were not counted.
    Plan guessOrVerdict();
    // True when the verdict kept is that of `in`.
    bool remembered(const InputFile& in) const;
    void keep(const FileIdentity& identity, const Verdict& verdict);

    InputFile file_;
};

class TDecoder::MemoryInput final : public Input {
public:
    MemoryInput(TDecoder& decoder, std::string_view bytes) : Input(decoder), bytes_(bytes) {}

    ByteSource* open(bool ctrlZEndsInput) override;
    void close() override { source_.reset(); }
    std::string failure() const override { return {}; }
    Plan detect(Detail detail, bool* formBegun = nullptr) override;

private:
    std::string_view bytes_;
    std::optional<MemorySource> source_;
};

// The first bytes, already read, then the rest of the stream: read once,
// so there is one pass, and its plan (mail given its code) is settled by
// those first bytes before it is made (TDecoder::mailSettledBy).
class TDecoder::StreamInput final : public Input {
public:
    StreamInput(TDecoder& decoder, std::string_view prefix, int fd) : Input(decoder), prefix_(prefix), fd_(fd) {}

    ByteSource* open(bool ctrlZEndsInput) override;
    void close() override { stream_.close(); }
    std::string failure() const override;
    Plan detect(Detail detail, bool* formBegun = nullptr) override;

private:
    std::string_view prefix_;
    int fd_;
    InputFile stream_;
};
