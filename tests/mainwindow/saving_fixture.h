// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The main window whose scripted prompter also answers the save and print
// dialogs, and helpers to read what saving and printing wrote.

#include "window_fixture.h"

#include <QListWidget>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace window_test {

class SavingTest : public WindowTest {
protected:
    // The bytes of a file, or nullopt when it cannot be read.
    static std::optional<std::string> fileBytes(const QString& file)
    {
        std::ifstream in(platform::encodeFileName(file).toStdString(), std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static bool exists(const QString& file)
    {
        struct stat st {};
        return ::lstat(platform::encodeFileName(file).constData(), &st) == 0;
    }

    // The names in the input folder, sorted.
    std::set<std::string> folderNames(const QString& inside = {}) const
    {
        std::set<std::string> names;
        const std::string where = platform::encodeFileName(inside.isEmpty() ? folder() : inside).toStdString();
        for (const auto& entry : std::filesystem::directory_iterator(where))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Decodes `file` in list view with `button` (Shift JIS by default), as
    // after a drop, a click on it and a click on the button.
    static void decodeInListView(TForm1& w, const QString& file, QPushButton* (*button)(const TForm1&) = &SJISB)
    {
        w.HandleDroppedFiles({file});
        clickRow(*ListBox1(w), 0);
        button(w)->click();
    }

    // Makes the editor editable and puts `text` at its end, as typing would.
    static void typeAtEnd(TForm1& w, const QString& text)
    {
        if (!EditE1(w)->isChecked())
            EditE1(w)->trigger();
        EXPECT_FALSE(Memo1(w)->isReadOnly());
        QTextCursor cursor = Memo1(w)->textCursor();
        cursor.movePosition(QTextCursor::End);
        Memo1(w)->setTextCursor(cursor);
        Memo1(w)->insertPlainText(text);
    }

    // Selects the list entries at `rows` (and nothing else), the last one
    // current, without clicks.
    static void selectRows(QListWidget& list, const std::vector<int>& rows)
    {
        list.clearSelection();
        for (int row : rows)
            list.item(row)->setSelected(true);
        if (!rows.empty())
            list.setCurrentRow(rows.back(), QItemSelectionModel::NoUpdate);
    }
};

}  // namespace window_test
