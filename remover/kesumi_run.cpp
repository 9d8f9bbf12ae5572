// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "remover/kesumi_run.h"

#include "platform/code_page.h"
#include "platform/text/error_text.h"
#include "remover/delete_settings.h"
#include "remover/kesumi_messages.h"

using namespace kesumi;

namespace {

// The failure box; where the system said why, its reason follows the
// designed text on a line of its own.
void showFailure(int systemError)
{
    if (systemError == 0) {
        platform::MessageBoxA(nullptr, kFailureText, kTitle, kFailureFlags);
        return;
    }
    const QString text = platform::fromCodePage(kFailureText) + QStringLiteral("\r\n") +
                         QString::fromStdString(platform::errorText(systemError));
    platform::MessageBoxW(nullptr, text, platform::fromCodePage(kTitle), kFailureFlags);
}

}  // namespace

void RunKesumi()
{
    if (platform::MessageBoxA(nullptr, kConfirmationText, kTitle, kConfirmationFlags) != platform::IDOK)
        return;
    int systemError = 0;
    if (DeleteSettings(&systemError))
        platform::MessageBoxA(nullptr, kSuccessText, kTitle, kSuccessFlags);
    else
        showFailure(systemError);
}
