// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/single_instance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

using platform::SingleInstance;

const QString title = QStringLiteral("Sorafumi");

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Starts the holder process and waits for its answer.
    QString startHolder(QProcess& holder)
    {
        holder.start(QStringLiteral(SINGLE_INSTANCE_HOLDER), {folder_.path(), title});
        // A helper that fails to start or stays silent for ten seconds gives a text that matches
        // neither answer, so the test fails instead of hanging.
        if (!holder.waitForStarted() || !holder.waitForReadyRead(10000))
            return QStringLiteral("no answer");
        return QString::fromLatin1(holder.readLine()).trimmed();
    }

    QTemporaryDir folder_;
};

TEST_F(SingleInstanceTest, ASecondAcquireFailsWhileTheFirstHoldsAndSucceedsAfterRelease)
{
    SingleInstance first(folder_.path());
    SingleInstance second(folder_.path());
    ASSERT_TRUE(first.tryAcquire(title));
    EXPECT_TRUE(first.tryAcquire(title));  // already held by this object
    EXPECT_FALSE(second.tryAcquire(title));
    EXPECT_TRUE(second.tryAcquire(QStringLiteral("Other")));  // another title, another lock

    first.release();
    EXPECT_TRUE(second.tryAcquire(title));
}

TEST_F(SingleInstanceTest, ALockHeldByAnotherLiveProcessBlocksHoweverOld)
{
    QProcess holder;
    ASSERT_EQ(startHolder(holder), QStringLiteral("held"));

    // A long run: the lock file is a day old.
    SingleInstance later(folder_.path());
    const QByteArray lockFile = QFile::encodeName(later.lockFilePath(title));
    // Sets both access and modification time back by 86400 seconds. Age alone must not make a lock
    // stale while its owner lives.
    const timeval dayOld[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
    ASSERT_EQ(::utimes(lockFile.constData(), dayOld), 0);

    EXPECT_FALSE(later.tryAcquire(title));
    holder.kill();
    holder.waitForFinished();
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledProcessDoesNotBlock)
{
    QProcess holder;
    ASSERT_EQ(startHolder(holder), QStringLiteral("held"));
    holder.kill();  // SIGKILL: the lock file stays behind
    ASSERT_TRUE(holder.waitForFinished());
    SingleInstance later(folder_.path());
    ASSERT_TRUE(QFile::exists(later.lockFilePath(title)));

    EXPECT_TRUE(later.tryAcquire(title));

    // Shows that the lock taken over is a real one: a new process is turned away by it.
    QProcess another;
    EXPECT_EQ(startHolder(another), QStringLiteral("refused"));
    another.kill();
    another.waitForFinished();
}

// Without XDG_RUNTIME_DIR the lock goes into the private folder, but only
// into one of the user's alone: a folder that others can get into is not
// used, and the run goes without a lock rather than one others could hold.
TEST_F(SingleInstanceTest, TheLockStaysOutOfAPrivateFolderThatOthersCanGetInto)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.path()));
    const QString privateFolder = folder_.path() + QStringLiteral("/Kumoden/Sorafumi");
    const struct {
        const char* name;
        mode_t mode;
        QString lockFolder;
    } cases[] = {
        {"the user's alone", 0700, privateFolder},
        {"open to others", 0777, QString()},
        {"open to the group", 0770, QString()},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(privateFolder.toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(privateFolder).constData(), c.mode), 0);
        EXPECT_EQ(platform::singleInstanceFolder(), c.lockFolder) << c.name;
        SingleInstance instance;
        EXPECT_TRUE(instance.tryAcquire(title)) << c.name;
        EXPECT_EQ(QFile::exists(privateFolder + QStringLiteral("/Sorafumi.lock")), !c.lockFolder.isEmpty()) << c.name;
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("XDG_DATA_HOME", dataHome);
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
}

}  // namespace
