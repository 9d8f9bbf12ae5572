// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/pane_bar.h"

#include <QAccessibleWidget>

namespace {

// Supplies the separator role for a PaneBar; null leaves objects of other classes to Qt's other
// factories.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(PaneBar::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    return nullptr;
}

}  // namespace

PaneBar::PaneBar(Qt::CursorShape cursor, QWidget* parent) : QFrame(parent)
{
    // Runs for each bar, but Qt ignores a factory that is already installed.
    QAccessible::installFactory(accessibleFor);
    setCursor(cursor);
}
