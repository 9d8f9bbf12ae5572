// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/decoding_plan.h"

#include "decoder/code_rules.h"

const std::string& kindName(Kind kind)
{
    // Indexed by the enum's value, so the names must stand in the order in which Kind declares its
    // values.
    static const std::string kNames[] = {"MAIL", "FORM", "NOURL"};
    return kNames[static_cast<int>(kind)];
}

const std::string& codeName(Code code)
{
    static const std::string kNames[] = {"SJIS", "EUC", "JIS"};
    return kNames[static_cast<int>(code)];
}

Code mailCodeNamed(std::string_view name)
{
    if (name == "JIS")
        return Code::Jis;
    if (name == "EUC")
        return Code::Euc;
    // Any other name, such as "euc" in small letters, means pairs written unchanged; formCodeNamed
    // takes that same name as EUC.
    return Code::ShiftJis;
}

Code formCodeNamed(std::string_view name)
{
    if (rules::sameCodeName(name, "EUC"))
        return Code::Euc;
    if (rules::sameCodeName(name, "JIS"))
        return Code::Jis;
    return Code::ShiftJis;
}

Code codeNamed(Kind kind, std::string_view name)
{
    // Plain text falls under the mail rule, which has no effect, as TDecoder::decode returns
    // before using the code.
    return kind == Kind::Form ? formCodeNamed(name) : mailCodeNamed(name);
}

PairClass pairsConvertedIn(Code code)
{
    switch (code) {
    case Code::Euc: return kEUCPair;
    case Code::Jis: return kJISPair;
    case Code::ShiftJis: break;
    }
    return kNoPair;
}
