// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The input code that the user chose with the four radio buttons, and its
// names: the one the decoder takes and the one the settings keep.

#include <string>

enum class InputCode { Sjis, Euc, Jis, Auto };

// "SJIS", "EUC", "JIS" or "AUTO".
std::string decoderCodeName(InputCode code);

// The stored "Code" text: "Sift JIS" (so spelt in stored settings), "EUC", "JIS" or "Auto".
std::string settingFromInputCode(InputCode code);

// "EUC", "SJIS" or "Sift JIS", "JIS" name their buttons, compared exactly;
// any other text is Auto.
InputCode inputCodeFromSetting(const std::string& text);
