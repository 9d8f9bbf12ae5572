// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The wording of the system's errors: the programs' own Japanese for the
// errors a user meets with files, the system's text for any other.

#include "platform/text/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

struct ErrorCase {
    const char* name;
    int error;
    const char* text;
};

class ErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorText, IsTheProgramsOwn) { EXPECT_EQ(platform::errorText(GetParam().error), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    FileErrors, ErrorText,
    ::testing::Values(ErrorCase{"NoSuchFile", ENOENT, "ファイルまたはフォルダがありません"},
                      ErrorCase{"PermissionDenied", EACCES, "アクセスが許可されていません"},
                      ErrorCase{"OperationNotPermitted", EPERM, "アクセスが許可されていません"},
                      ErrorCase{"IsADirectory", EISDIR, "フォルダです"},
                      ErrorCase{"NoSpaceLeft", ENOSPC, "ディスクに空きがありません"},
                      ErrorCase{"ReadOnlyFileSystem", EROFS, "読み取り専用のファイルシステムです"},
                      ErrorCase{"QuotaExceeded", EDQUOT, "ディスクの使用量の上限を超えています"},
                      ErrorCase{"InputOutputError", EIO, "入出力エラーです"},
                      ErrorCase{"FileTooLarge", EFBIG, "ファイルが大きすぎます"},
                      ErrorCase{"NameTooLong", ENAMETOOLONG, "名前が長すぎます"}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST(ErrorText, AnyOtherErrorIsTheSystemsText)
{
    for (int error : {ENOTDIR, ELOOP, EMFILE, ETXTBSY, EXDEV, 0, 9999})
        EXPECT_EQ(platform::errorText(error), std::strerror(error)) << error;
}

}  // namespace
