// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// How the programs name the system's errors when they report one: the
// errors a user meets with files in the programs' own Japanese, as the rest
// of what they say; any other error number in the system's own text
// (strerror). Header-only, for every program.

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

// The text for error number `error` (errno), UTF-8 where it is ours.
inline std::string errorText(int error)
{
    switch (error) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case EISDIR: return "フォルダです";
    case ENOSPC: return "ディスクに空きがありません";
    case EROFS: return "読み取り専用のファイルシステムです";
    case EDQUOT: return "ディスクの使用量の上限を超えています";
    case EIO: return "入出力エラーです";
    case EFBIG: return "ファイルが大きすぎます";
    case ENAMETOOLONG: return "名前が長すぎます";
    default: return std::strerror(error);
    }
}

}  // namespace platform
