// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Deletes HKEY_CURRENT_USER\Software\Kumoden\Sorafumi with everything below
// it. The key is created first, so that a store in which Sorafumi never ran
// deletes as well. True exactly when the key itself was deleted; an error of
// the store gives false. The deletion is one transaction: after a failure
// nothing of the key is gone. Software\Kumoden and its values stay.
//
// After a failure, `systemError` (when given) holds the system's error
// number when the store could not be opened or made for a reason of the
// system, 0 otherwise.

bool DeleteSettings(int* systemError = nullptr);
