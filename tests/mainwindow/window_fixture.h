// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The main window on the offscreen platform, each test with its own settings
// store, its own private data folder (where the view temporary file lives),
// a temporary folder of input files that is also the working folder, and a
// scripted prompter that records and answers every dialog.

#include "filters/tfilterform.h"
#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/browser/tfiltercombobox.h"
#include "mainwindow/option_settings.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/code_page.h"
#include "platform/file_name_codec.h"
#include "platform/private_folder.h"
#include "platform/scripted_prompter.h"
#include "settings/tregio.h"
#include "support/form1_controls.h"
#include "support/temporary_config_home.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/working_folder_guard.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace window_test {

using namespace form1_controls;

inline const std::string ESC = "\x1B";
// A mail whose body holds こんにちは in a JIS segment.
inline const std::string kJisMail = "Subject: t\r\n\r\n" + ESC + "$B$3$s$K$A$O" + ESC + "(B\r\n";
inline const QString kJisMailText = QStringLiteral("Subject: t\n\nこんにちは");

// XDG_DATA_HOME pointed at a fresh folder for the life of one test.
class TemporaryDataHome {
public:
    TemporaryDataHome()
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previous_ = old;
        ::setenv("XDG_DATA_HOME", folder_.path().toUtf8().constData(), 1);
    }
    ~TemporaryDataHome()
    {
        if (previous_)
            ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    TemporaryDataHome(const TemporaryDataHome&) = delete;
    TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;

    std::filesystem::path path() const { return folder_.path().toStdString(); }
    std::filesystem::path privateFolder() const { return path() / "Kumoden" / "Sorafumi"; }
    std::filesystem::path viewTemporaryFile() const { return privateFolder() / "$$$1.$$$"; }
    // Makes the private folder as the program makes it, mode 0700.
    void makePrivateFolder() const { EXPECT_TRUE(platform::makePrivateFolder(privateFolder()).usable()); }

private:
    QTemporaryDir folder_;
    std::optional<std::string> previous_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files_.isValid());
        ASSERT_EQ(::chdir(files_.path().toUtf8().constData()), 0);
    }

    void TearDown() override { closeWindow(); }

    // QTemporaryDir cannot remove names that are not UTF-8; the folder's
    // contents go first, by their bytes.
    ~WindowTest() override
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(files_.path().toStdString(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

    // Creates the main window as the program does; `commandLineFile` is
    // absolute or empty.
    TForm1& openWindow(const QString& commandLineFile = {},
                       TForm1::StartRendering startRendering = TForm1::StartRendering::asOptionsSay)
    {
        closeWindow();
        window_ = std::make_unique<TForm1>(&filterForm_, &orgForm_, commandLineFile, startRendering);
        return *window_;
    }

    TForm1& openShownWindow(const QString& commandLineFile = {},
                            TForm1::StartRendering startRendering = TForm1::StartRendering::asOptionsSay)
    {
        TForm1& w = openWindow(commandLineFile, startRendering);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }

    // Destroys the window, which writes its options back.
    void closeWindow() { window_.reset(); }

    TForm1& window() { return *window_; }

    // The input folder (also the working folder) as the window shows it.
    QString folder() const { return files_.path(); }
    QString path(const QByteArray& relative) const
    {
        return platform::decodeFileName(platform::encodeFileName(folder()) + '/' + relative);
    }

    // Writes a file below the input folder; `relative` is bytes, so names in
    // other codes can be made. Returns its path as the window shows it.
    QString makeFile(const QByteArray& relative, const std::string& content)
    {
        const QByteArray bytes = platform::encodeFileName(folder()) + '/' + relative;
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << relative.constData();
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
            ::close(fd);
        }
        return platform::decodeFileName(bytes);
    }

    QString makeFolder(const QByteArray& relative)
    {
        const QByteArray bytes = platform::encodeFileName(folder()) + '/' + relative;
        EXPECT_EQ(::mkdir(bytes.constData(), 0755), 0) << relative.constData();
        return platform::decodeFileName(bytes);
    }

    static void removeFile(const QString& file) { ::unlink(platform::encodeFileName(file).constData()); }

    // The options key, for a test to fill before the window starts or read
    // after it ended.
    static void storeOption(const std::string& name, const std::string& value)
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        regIO.WriteString(name, value);
    }
    static std::string storedOption(const std::string& name)
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        return regIO.ReadString(name);
    }

    // The texts of the message boxes shown so far.
    std::vector<QString> boxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& call : prompter_.messageBoxes())
            texts.push_back(call.text);
        return texts;
    }
    const std::vector<platform::MessageBoxCall>& boxes() const { return prompter_.messageBoxes(); }

    // True when the four view items are enabled; fails the test when they
    // are not all alike.
    bool viewItemsEnabled()
    {
        TForm1& w = window();
        const bool first = Oliginal1(w)->isEnabled();
        EXPECT_EQ(Text1(w)->isEnabled(), first);
        EXPECT_EQ(Oliginal2(w)->isEnabled(), first);
        EXPECT_EQ(Text2(w)->isEnabled(), first);
        return first;
    }

    QString editorText() { return Memo1(window())->toPlainText(); }

    bool viewTemporaryFileExists() const { return std::filesystem::exists(dataHome_.viewTemporaryFile()); }

    // Runs `open`, which shows `dialog` with exec(); once the dialog is
    // shown, `whileOpen` runs and then `close` ends it. A dialog that
    // never opens is noted in the result.
    static bool runModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& whileOpen,
                         const std::function<void()>& close)
    {
        bool opened = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!dialog.isVisible())
                return;
            poll.stop();
            opened = true;
            whileOpen();
            close();
        });
        poll.start();
        open();
        poll.stop();
        return opened;
    }

    // Clicks the item of a list widget at `row`.
    template <class List>
    static void clickRow(List& list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        list.scrollToItem(list.item(row));
        QTest::mouseClick(list.viewport(), button, Qt::NoModifier, list.visualItemRect(list.item(row)).center());
    }
    template <class List>
    static void doubleClickRow(List& list, int row)
    {
        list.scrollToItem(list.item(row));
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    template <class List>
    static int rowOf(const List& list, const QString& text)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text() == text)
                return i;
        return -1;
    }
    template <class List>
    static QStringList itemTexts(const List& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }

    TemporaryConfigHome configHome_;
    TemporaryDataHome dataHome_;
    QTemporaryDir files_;
    WorkingFolderGuard workingFolder_;  // destroyed before the folder is removed
    platform::ScriptedPrompter prompter_;
    platform::PrompterInstallation installation_{prompter_};
    TFilterForm filterForm_;
    TOrgForm orgForm_;

private:
    std::unique_ptr<TForm1> window_;
};

}  // namespace window_test
