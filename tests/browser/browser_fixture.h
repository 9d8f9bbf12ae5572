// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A temporary folder tree for the browser tests. Names are given as bytes,
// so that a test can create names that are not UTF-8 (QTemporaryDir cannot
// remove those: the tree's contents go first, by their bytes). The working
// folder, which the directory list moves, is put back when the fixture
// ends, before the tree is removed.

#include "platform/file_name_codec.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/working_folder_guard.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace browser_test {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tree_.isValid()); }
    ~BrowserTest() override
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(bytesOf("").toStdString(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

    // The tree's root, as the controls show it.
    QString root() const { return tree_.path(); }
    QString path(const QByteArray& relative) const
    {
        return platform::decodeFileName(platform::encodeFileName(root()) + '/' + relative);
    }
    QByteArray bytesOf(const QByteArray& relative) const { return platform::encodeFileName(root()) + '/' + relative; }

    void makeFile(const QByteArray& relative, const QByteArray& content = "x")
    {
        const int fd = ::open(bytesOf(relative).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << relative.constData();
        ASSERT_EQ(::write(fd, content.constData(), static_cast<size_t>(content.size())), content.size());
        ::close(fd);
    }
    void makeFolder(const QByteArray& relative)
    {
        ASSERT_EQ(::mkdir(bytesOf(relative).constData(), 0755), 0) << relative.constData();
    }

private:
    QTemporaryDir tree_;
    WorkingFolderGuard workingFolder_;  // destroyed first, so the tree is left before it is removed
};

}  // namespace browser_test
