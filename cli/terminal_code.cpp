// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/terminal_code.h"

#include "cli/options.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

bool isUtf8Terminal(int fd)
{
    if (!::isatty(fd))
        return false;
    // A locale of its own rather than setlocale(): the decoding and the
    // messages do not change with the user's locale.
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return false;  // a locale that is not installed is the C locale, ASCII
    const bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, user), "UTF-8") == 0;
    ::freelocale(user);
    return utf8;
}

void settleOutputCode(CliOptions& options, bool standardOutputIsUtf8Terminal)
{
    if (!options.toGiven && options.textToStandardOutput() && standardOutputIsUtf8Terminal)
        options.toUtf8 = true;
}
