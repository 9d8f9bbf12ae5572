// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Mask1Click without the main window. The main window's handler
// is then
//
//     void TForm1::Mask1Click() { if (filters::runFilterDialog(*RegIO1, *FilterForm)) LoadFilters(); }
//
// and its LoadFilters is filters::loadFilters(*RegIO1, <its FilterBox>).

class QDialog;
class TRegIO;

namespace filters {

// 1. Points `regio` at the filter key.
// 2. Reads slot "1"; when its text is empty, writes the default filter set
//    (which stays written even if the dialog is then cancelled).
// 3. Shows `dialog` modally (exec()).
// Returns true when the dialog ended accepted (TFilterForm: only its OK
// button), false otherwise; the caller then calls its LoadFilters.
bool runFilterDialog(TRegIO& regio, QDialog& dialog);

}  // namespace filters
