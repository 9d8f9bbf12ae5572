// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/input_code.h"

// Maps the chosen input code to the decoder's name and to the settings text, and maps stored text
// back to a code.
std::string decoderCodeName(InputCode code)
{
    switch (code) {
    case InputCode::Sjis: return "SJIS";
    case InputCode::Euc: return "EUC";
    case InputCode::Jis: return "JIS";
    case InputCode::Auto: break;
    }
    return "AUTO";
}

std::string settingFromInputCode(InputCode code)
{
    switch (code) {
    case InputCode::Sjis: return "Sift JIS";
    case InputCode::Euc: return "EUC";
    case InputCode::Jis: return "JIS";
    case InputCode::Auto: break;
    }
    return "Auto";
}

InputCode inputCodeFromSetting(const std::string& text)
{
    if (text == "EUC")
        return InputCode::Euc;
    // settingFromInputCode() writes "Sift JIS"; without that spelling here, a saved Sjis would
    // come back as Auto.
    if (text == "SJIS" || text == "Sift JIS")
        return InputCode::Sjis;
    if (text == "JIS")
        return InputCode::Jis;
    return InputCode::Auto;
}
