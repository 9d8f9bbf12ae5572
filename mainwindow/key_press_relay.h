// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Passes on the characters typed in a window and in chosen controls of it,
// as a signal, without taking the key from the control: the control handles
// it afterwards as it would anyway. A key typed in a control that is not
// watched reaches the window only by propagation and is not passed on.

#include <QObject>

#include <vector>

class QWidget;

class KeyPressRelay : public QObject {
    Q_OBJECT
public:
    // Watches `window` itself; add its controls with watch().
    explicit KeyPressRelay(QWidget* window);
    void watch(QWidget* control);

signals:
    void typed(QChar key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool receivedFirst(QObject* watched) const;

    QWidget* window_;
};
