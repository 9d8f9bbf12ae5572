// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filters/filter_command.h"

#include "filters/filter_slots.h"

#include <QDialog>

namespace filters {

bool runFilterDialog(TRegIO& regio, QDialog& dialog)
{
    ensureFilterSlots(regio);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace filters
