// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Takes the local files dropped anywhere on a window, on any of its
// controls, and passes their paths on as one signal. The editor and the
// edit boxes would otherwise take a drop as text and insert the files'
// URLs, and a read-only editor would refuse it; here every control takes
// files alike. Drops that carry no local file are left to the control.

#include <QByteArrayList>
#include <QObject>

class QWidget;

class FileDropRelay : public QObject {
    Q_OBJECT
public:
    // Watches `window` and every widget inside it at this moment.
    explicit FileDropRelay(QWidget* window);

signals:
    // The dropped files' paths as the system's bytes.
    void dropped(const QByteArrayList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
