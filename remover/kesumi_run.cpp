/*
 * Deletes only after IDOK; the result of DeleteSettings then selects the closing box, so a
 * confirmed run shows exactly one more box.
 */
#include "remover/kesumi_run.h"

#include "remover/delete_settings.h"
#include "remover/kesumi_messages.h"

using namespace kesumi;

void RunKesumi()
{
    if (platform::MessageBoxA(nullptr, kConfirmationText, kTitle, kConfirmationFlags) != platform::IDOK)
        return;
    if (DeleteSettings())
        platform::MessageBoxA(nullptr, kSuccessText, kTitle, kSuccessFlags);
    else
        platform::MessageBoxA(nullptr, kFailureText, kTitle, kFailureFlags);
}
