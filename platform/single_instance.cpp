// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/single_instance.h"

#include "platform/user_folders.h"

#include <cstdlib>

namespace platform {

QString singleInstanceFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return QString::fromLocal8Bit(runtime);
    const std::filesystem::path folder = privateFolderPath();
    if (makePrivateFolder(folder).unsafe())
        return {};
    return QString::fromStdString(folder.string());
}

SingleInstance::SingleInstance() : SingleInstance(singleInstanceFolder()) {}

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath(const QString& title) const
{
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder_ + QLatin1Char('/') + name + QStringLiteral(".lock");
}

bool SingleInstance::tryAcquire(const QString& title)
{
    if (lock_ || folder_.isEmpty())
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath(title));
    // Staleness by age alone would let a second start take the lock of an
    // instance that has simply been running for a while; only a dead owner
    // makes a lock stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

void SingleInstance::release()
{
    lock_.reset();
}

}  // namespace platform
