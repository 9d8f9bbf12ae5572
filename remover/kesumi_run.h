// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Kesumi's one run: the confirmation box; on OK, DeleteSettings and the box
// that reports its outcome (a failure with the system's reason, when there
// is one, under the designed text). Cancel (or a closed box) ends at once.

void RunKesumi();
