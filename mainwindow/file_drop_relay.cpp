// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/file_drop_relay.h"

#include "mainwindow/browser/dropped_paths.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Filters the drag and drop events of the window and the widgets it holds at construction, so
// files dropped on them end in one signal; widgets added later are not watched.
FileDropRelay::FileDropRelay(QWidget* window) : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool FileDropRelay::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    const QByteArrayList paths = browser::droppedPathBytes(*drop->mimeData());
    if (paths.isEmpty())
        return QObject::eventFilter(watched, event);
    // Qt delivers a drop only after the drag was accepted, so enter and move are accepted too.
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        emit dropped(paths);
    return true;
}
