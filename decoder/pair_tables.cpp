#include "decoder/pair_tables.h"

#include "decoder/tdecoder.h"

void PairConversion::set(unsigned index, const std::string& bytes)
{
    if (bytes.size() <= 3) {
        std::uint32_t e = static_cast<std::uint32_t>(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            e |= static_cast<std::uint32_t>(static_cast<byte>(bytes[i])) << (8 * (i + 1));
        entries_[index] = e;
    } else {
        entries_[index] = kLong | static_cast<std::uint32_t>(long_.size()) << 8;
        long_.push_back(bytes);
    }
}

void PairConversion::writeOther(OutputFile& out, std::uint32_t e) const
{
    const unsigned count = e & 0xFF;
    if (count == kLong) {
        const std::string& bytes = long_[e >> 8];
        out.write(reinterpret_cast<const byte*>(bytes.data()), bytes.size());
        return;
    }
    for (unsigned i = 0; i < count; ++i)
        out.put(static_cast<byte>(e >> (8 * (i + 1))));
}

PairTables::PairTables(TDecoder& decoder) : decoder_(decoder), classes_(65536)
{
    for (unsigned a = 0; a < 256; ++a) {
        hex_[a] = static_cast<byte>(decoder.HexDigitValue(static_cast<byte>(a)));
        for (unsigned b = 0; b < 256; ++b) {
            const byte x = static_cast<byte>(a), y = static_cast<byte>(b);
            classes_[a * 256 + b] = static_cast<std::uint8_t>((decoder.IsSJISPair(x, y) ? kSJISPair : 0) |
                                                              (decoder.IsEUCPair(x, y) ? kEUCPair : 0) |
                                                              (decoder.IsJISPair(x, y) ? kJISPair : 0));
        }
    }
}

const PairConversion& PairTables::jisToSJIS()
{
    if (!jis_) {
        jis_ = std::make_unique<PairConversion>();
        std::string unit(2, '\0'), sjis;
        for (unsigned i = 0; i < 65536; ++i) {
            if (!(classes_[i] & kJISPair))
                continue;
            unit[0] = static_cast<char>(i >> 8);
            unit[1] = static_cast<char>(i & 0xFF);
            decoder_.InternalToSJIS(unit, sjis);
            jis_->set(i, sjis);
        }
    }
    return *jis_;
}

const PairConversion& PairTables::eucToSJIS()
{
    if (!euc_) {
        euc_ = std::make_unique<PairConversion>();
        std::string pair(2, '\0'), internal, sjis;
        for (unsigned i = 0; i < 65536; ++i) {
            if (!(classes_[i] & kEUCPair))
                continue;
            pair[0] = static_cast<char>(i >> 8);
            pair[1] = static_cast<char>(i & 0xFF);
            decoder_.EUCToInternal(pair, internal);
            decoder_.InternalToSJIS(internal, sjis);
            euc_->set(i, sjis);
        }
    }
    return *euc_;
}
