// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A one-line text field that shows a text the user reads but cannot type
// into, and says so to assistive tools: they see a text that can be read,
// selected and copied, read-only and not editable. (Qt's own line edit
// calls itself editable even while it is read-only.)

#include <QLineEdit>

class ReadOnlyField : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyField(const QString& text, QWidget* parent = nullptr);

    // The rectangle of the character at `offset`, in screen coordinates;
    // empty for an offset outside the text.
    QRect characterRect(int offset) const;
};
