// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/tsplit_control.h"

#include "mainwindow/track_line.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// A point of one control in another's coordinates, through the screen.
QPoint carry(const QWidget* from, const QWidget* to, const QPoint& point)
{
    return to->mapFromGlobal(from->mapToGlobal(point));
}

// The most `target` may take along the direction of the drag without the
// panes beside it shrinking below their smallest size, which would make the
// whole window grow instead.
int roomFor(const QWidget* target, bool height)
{
    const QWidget* parent = target->parentWidget();
    if (!parent || !parent->layout())
        return std::numeric_limits<int>::max();
    const QSize least = parent->layout()->minimumSize();
    const int others = height ? least.height() - target->minimumHeight() : least.width() - target->minimumWidth();
    return std::max(0, (height ? parent->height() : parent->width()) - others);
}

}  // namespace

TSplitControl::TSplitControl(QWidget* form) : Form(form) {}

TSplitControl::~TSplitControl() = default;

void TSplitControl::StartTracking(QWidget* bar, QWidget* target)
{
    // The bar keeps the pointer until the release: Qt sends every move and
    // the release to the control that took the press.
    Bar = bar;
    Target = target;
    Horizontal = Bar->width() > Bar->height();
    TrackPos = QPoint(0, 0);
    line_ = std::make_unique<TrackLine>(Form);
    line_->hide();
    DrawTrackLine();
}

void TSplitControl::DrawTrackLine()
{
    if (!line_->isHidden()) {
        line_->hide();
        return;
    }
    const QPoint p = carry(Bar, Form, TrackPos);
    if (Horizontal) {
        const QPoint e = carry(Bar, Form, QPoint(Bar->width(), 0));
        line_->setGeometry(p.x(), p.y(), e.x() - p.x(), Bar->height());
    } else {
        const QPoint e = carry(Bar, Form, QPoint(0, Bar->height()));
        line_->setGeometry(p.x(), p.y(), Bar->width(), e.y() - p.y());
    }
    line_->raise();
    line_->show();
}

void TSplitControl::TrackTo(int x, int y)
{
    DrawTrackLine();
    if (Horizontal)
        TrackPos.setY(y);
    else
        TrackPos.setX(x);
    DrawTrackLine();
}

void TSplitControl::FinishTracking()
{
    DrawTrackLine();
    const QPoint q = carry(Bar, Target, TrackPos);
    Bar = nullptr;
    line_.reset();
    applySize(Horizontal ? q.y() : q.x());
}

// Negative sizes count as 0. The layout is applied at once, so that the
// panes stand at their new places when this returns.
void TSplitControl::applySize(int size)
{
    size = std::clamp(size, 0, std::max(0, roomFor(Target, Horizontal)));
    if (Horizontal)
        Target->setFixedHeight(size);
    else
        Target->setFixedWidth(size);
    if (QLayout* layout = Target->parentWidget() ? Target->parentWidget()->layout() : nullptr)
        layout->activate();
}
