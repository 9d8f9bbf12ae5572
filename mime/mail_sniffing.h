// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Whether a file is a mail message: a header block before the first empty
// line (fields "Name: value", folded lines, an mbox "From " line at the
// very start) that holds at least one of From, To, Subject, Date,
// MIME-Version and Content-Type. Only the start of the file is read.

#include <string>
#include <string_view>

namespace mime {

bool looksLikeMailMessage(std::string_view start);
// False as well when the file cannot be read.
bool isMailMessageFile(const std::string& path);

}  // namespace mime
