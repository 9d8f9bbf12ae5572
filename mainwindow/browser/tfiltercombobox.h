// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The filter box: a list of filters, each a name and a mask, built from one
// text (see filter_text.h). Texts are bytes of code page 932 at this API;
// the names are shown converted from it.

#include <QComboBox>

#include <string>
#include <vector>

class TFilterComboBox : public QComboBox {
    Q_OBJECT

public:
    // Starts with the designed text's five filters, the first selected.
    explicit TFilterComboBox(QWidget* parent = nullptr);

    std::string filter() const { return filter_; }
    // A text equal to the present one but for case does nothing. Any other
    // rebuilds the list, selects its first filter and emits `changed` once.
    void setFilter(const std::string& text);

    // The selected filter's mask; the last filter's when none is selected;
    // "*.*" when the list is empty.
    std::string mask() const;

signals:
    // The selected filter changed, by the user or through setFilter.
    void changed();

private:
    void rebuild();
    void selectionChanged();

    std::string filter_;
    std::vector<std::string> masks_;
    bool rebuilding_ = false;
};
