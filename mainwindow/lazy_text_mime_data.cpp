// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/lazy_text_mime_data.h"

#include <utility>

namespace {
const QString kPlainText = QStringLiteral("text/plain");
}

LazyTextMimeData::LazyTextMimeData(std::function<QString()> text) : text_(std::move(text)) {}

QStringList LazyTextMimeData::formats() const { return {kPlainText}; }

bool LazyTextMimeData::hasFormat(const QString& mimeType) const { return mimeType == kPlainText; }

// QMimeData turns the QString into the bytes (UTF-8) a caller asks for.
QVariant LazyTextMimeData::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType != kPlainText)
        return {};
    return text_();
}
