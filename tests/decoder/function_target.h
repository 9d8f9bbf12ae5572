// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// An output target made of the functions that a test gives it: `take` is
// handed each buffer, and told whether it is UTF-8 already (writeInCode)
// rather than Shift JIS; with `takeBack`, the target can restart; with
// `utf8Of`, its text is UTF-8, converted as utf8Of converts short texts.

#include "decoder/output_target.h"

#include <functional>

class FunctionTarget final : public OutputTarget {
public:
    std::function<bool(const unsigned char* data, std::size_t size, bool utf8)> take;
    std::function<bool()> takeBack;
    std::function<std::optional<std::string>(std::string_view)> utf8Of;

    bool write(const unsigned char* data, std::size_t size) override { return take(data, size, false); }
    bool writeInCode(const unsigned char* data, std::size_t size) override { return take(data, size, true); }
    bool canRestart() override { return static_cast<bool>(takeBack); }
    bool restart() override { return takeBack(); }
    TextCode code() const override { return utf8Of ? TextCode::Utf8 : TextCode::ShiftJis; }
    std::optional<std::string> inCode(std::string_view shiftJis) const override
    {
        return utf8Of ? utf8Of(shiftJis) : std::string(shiftJis);
    }
};
