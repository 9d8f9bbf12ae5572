// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "folder_access.h"

#include "platform/file_name_codec.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace browser {

bool canEnterFolder(const QString& folder)
{
    const QByteArray path = platform::encodeFileName(folder);
    struct stat st {};
    // stat follows links, so a link to a folder passes and a broken link fails.
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Listing needs the read permission and entering the execute permission; either alone is not
    // enough.
    return ::access(path.constData(), R_OK | X_OK) == 0;
}

QString currentWorkingFolder()
{
    // With a null buffer and size 0, getcwd allocates the result itself, so it is freed here; free
    // accepts the null of a failure.
    char* path = ::getcwd(nullptr, 0);
    const QString folder = path ? platform::decodeFileName(path) : QStringLiteral("/");
    std::free(path);
    return folder;
}

bool changeWorkingFolder(const QString& folder)
{
    const QByteArray path = platform::encodeFileName(folder);
    return !path.isEmpty() && ::chdir(path.constData()) == 0;
}

}  // namespace browser
