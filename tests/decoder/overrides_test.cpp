// A decoder that overrides its per-pair operations is obeyed by the file passes too.

#include "decoder_fixture.h"

#include <gtest/gtest.h>

namespace {

// Takes every pair of capital letters for a JIS pair and writes each one as "<>".
class CapitalsDecoder : public TDecoder {
public:
    bool IsJISPair(unsigned char a, unsigned char) override { return a >= 'A' && a <= 'Z'; }
    void InternalToSJIS(std::string_view s, std::string& result) override
    {
        result.clear();
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            result += "<" + std::string(s.substr(i, 2)) + ">";
    }
};

class Overrides : public DecoderFixture {};

TEST_F(Overrides, FilePassesUseTheOverriddenOperations)
{
    CapitalsDecoder d;
    prepare(d, "\x1B$BABcd\x1B(B");
    std::string kind, code;
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(kind, "MAIL");
    d.DecodeMailFile("JIS");
    EXPECT_EQ(read(d.toFile), "<AB>cd");

    prepare(d, "ab%41%42");
    d.DecodeFormFile("JIS");
    EXPECT_EQ(read(d.toFile), "ab<AB>");
}

}  // namespace
