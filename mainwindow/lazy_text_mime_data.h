// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Plain text for the clipboard that is made only when it is asked for: a
// selection of a long text costs nothing until another program pastes it.
// `text` is called on each request; it may give an empty text when what it
// was to read is gone.

#include <QMimeData>

#include <functional>

class LazyTextMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit LazyTextMimeData(std::function<QString()> text);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::function<QString()> text_;
};
