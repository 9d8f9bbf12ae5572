/*
 * Ensures the filter slots before the modal dialog runs, never after it.
 */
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
