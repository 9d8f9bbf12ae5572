// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Kesumi's message boxes. The texts are bytes of code page 932 (Shift JIS),
// as MessageBoxA takes them; "｡" is the half-width full stop 0xA1.

#include "platform/prompter.h"

namespace kesumi {

inline constexpr const char* kTitle = "Sorafumi";

// 確認します｡\r\nSorafumiのレジストリ情報を削除しますか？
inline constexpr const char* kConfirmationText =
    "\x8a\x6d\x94\x46\x82\xb5\x82\xdc\x82\xb7\xa1\r\nSorafumi\x82\xcc\x83\x8c\x83W\x83X\x83g\x83\x8a\x8f\xee\x95\xf1"
    "\x82\xf0\x8d\xed\x8f\x9c\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81H";

// レジストリ情報の削除に失敗しました｡\r\n手動で削除してください｡
inline constexpr const char* kFailureText =
    "\x83\x8c\x83W\x83X\x83g\x83\x8a\x8f\xee\x95\xf1\x82\xcc\x8d\xed\x8f\x9c\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5"
    "\x82\xbd\xa1\r\n\x8e\xe8\x93\xae\x82\xc5\x8d\xed\x8f\x9c\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\xa1";

// レジストリ情報を削除しました｡
inline constexpr const char* kSuccessText =
    "\x83\x8c\x83W\x83X\x83g\x83\x8a\x8f\xee\x95\xf1\x82\xf0\x8d\xed\x8f\x9c\x82\xb5\x82\xdc\x82\xb5\x82\xbd\xa1";

inline constexpr unsigned kConfirmationFlags =
    platform::MB_OKCANCEL | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL;
inline constexpr unsigned kFailureFlags = platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL;
inline constexpr unsigned kSuccessFlags = platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL;

}  // namespace kesumi
