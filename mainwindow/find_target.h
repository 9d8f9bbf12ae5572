// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// What the find bar searches: the text a window shows, as lines to search
// (ShownLines), with the selection and the means to select a match in the
// widget that shows it.

#include "mainwindow/shown_lines.h"
#include "mainwindow/text_search.h"

#include <QObject>

class QWidget;

class FindTarget : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The text as it is shown now, null when none. It stays the same text
    // until textReplaced() is sent (which may happen inside this call).
    virtual ShownLines* text() = 0;
    // What is selected, or where the cursor is, as offsets of text().
    virtual TextMatch selection() = 0;
    // Selects `match` of text() and scrolls to it. False when that part of
    // the text is not in the widget yet: it is selected once it is there,
    // and selectedLater() is sent then.
    virtual bool select(TextMatch match) = 0;
    // The widget that shows the text.
    virtual QWidget* widget() = 0;

signals:
    // Another text is shown, or the text has changed: what was found in it
    // no longer holds.
    void textReplaced();
    void selectedLater();
};
