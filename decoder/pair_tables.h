#pragma once
// Lookup tables for the file passes, filled from a decoder's own (virtual)
// per-pair operations: what the classifiers say of every pair of bytes, the
// value of every hex digit, and the Shift JIS output of every JIS pair and
// every EUC-JP pair. The conversion tables are filled on first use.

#include "decoder/byte_io.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDecoder;

enum PairClass : std::uint8_t {
    kSJISPair = 1,
    kEUCPair = 2,
    kJISPair = 4,
};

// Output bytes of each pair (a, b), indexed by a * 256 + b. An entry holds
// up to three bytes inline (count in the low byte); longer outputs, which
// only an overriding decoder can produce, live in a side list.
class PairConversion {
public:
    void set(unsigned index, const std::string& bytes);

    void writeTo(OutputFile& out, byte a, byte b) const
    {
        const std::uint32_t e = entries_[a * 256u + b];
        const unsigned count = e & 0xFF;
        if (count == 2)
            out.put2(static_cast<byte>(e >> 8), static_cast<byte>(e >> 16));
        else
            writeOther(out, e);
    }

private:
    void writeOther(OutputFile& out, std::uint32_t entry) const;

    static constexpr unsigned kLong = 0xFF;
    std::vector<std::uint32_t> entries_ = std::vector<std::uint32_t>(65536, 0);
    std::vector<std::string> long_;
};

class PairTables {
public:
    explicit PairTables(TDecoder& decoder);

    std::uint8_t classOf(byte a, byte b) const { return classes_[a * 256u + b]; }
    byte hexValue(byte x) const { return hex_[x]; }

    // InternalToSJIS of every JIS pair (a, b).
    const PairConversion& jisToSJIS();
    // InternalToSJIS(EUCToInternal) of every EUC-JP pair (a, b).
    const PairConversion& eucToSJIS();

private:
    TDecoder& decoder_;
    std::vector<std::uint8_t> classes_;
    std::array<byte, 256> hex_{};
    std::unique_ptr<PairConversion> jis_;
    std::unique_ptr<PairConversion> euc_;
};
