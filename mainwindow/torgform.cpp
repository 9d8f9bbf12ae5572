// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/torgform.h"

#include "mainwindow/find_bar.h"
#include "mainwindow/lines_view_find_target.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/shown_lines_view.h"
#include "platform/design_font.h"
#include "platform/file_name_codec.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Runs a modal window that is filled anew at each opening. setView() only stores the view;
// showView() stores it and then blocks in exec(). As the window appears, showEvent() has
// FormShow() restore the position and fill Memo0 from the stored view. Closing goes through
// done(), where FormClose() empties Memo0 and saves the position, so the view has to be set before
// the window is shown.
TOrgForm::TOrgForm() : RegIO1(std::make_unique<TRegIO>(nullptr))
{
    RegIO1->Sub_Key = "Software\\Kumoden";
    setWindowTitle(QStringLiteral("OrgForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    setFont(platform::designFont(12));
    resize(577, 483);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(28);
    auto* Close1 = new QPushButton(QStringLiteral("閉じる"), Panel1);
    Close1->setObjectName(QStringLiteral("Close1"));
    Close1->setGeometry(2, 2, 75, 25);
    // Push buttons in a QDialog are auto-default, so otherwise Enter could press this one and
    // close the window.
    Close1->setAutoDefault(false);
    connect(Close1, &QPushButton::clicked, this, &TOrgForm::Close1Click);
    Memo0 = new ShownLinesView(this);
    Memo0->setObjectName(QStringLiteral("Memo0"));
    Memo0->setAccessibleName(QStringLiteral("表示中のテキスト"));
    Memo0->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo0->setFont(platform::designFont(16));
    FindBar0 = new FindBar(this);
    FindBar0->setObjectName(QStringLiteral("FindBar0"));
    FindBar0->setTarget(new LinesViewFindTarget(*Memo0));
    // The dialog carries the find commands too, because the shortcuts of a hidden widget do not
    // fire and the bar is hidden at every close.
    addActions(FindBar0->commands());
    stack->addWidget(Panel1);
    stack->addWidget(Memo0, 1);
    stack->addWidget(FindBar0);

    // Attached to no control, so it never opens.
    auto* PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* Close2 = PopupMenu1->addAction(QStringLiteral("閉じる"));
    Close2->setObjectName(QStringLiteral("Close2"));
    connect(Close2, &QAction::triggered, this, &TOrgForm::Close1Click);
}

TOrgForm::~TOrgForm() = default;

void TOrgForm::showView(OrgFormView view)
{
    setView(std::move(view));
    exec();
}

void TOrgForm::setView(OrgFormView view) { view_ = std::move(view); }

void TOrgForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// FormClose() runs first, so the position is saved while the window still stands where the user
// left it.
void TOrgForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TOrgForm::keyPressEvent(QKeyEvent* event)
{
    if (!Memo0->zoomByKey(*event))
        QDialog::keyPressEvent(event);
}

void TOrgForm::FormShow()
{
    RegIO1->LoadWindowPosition(this);
    setWindowTitle(view_.fileName + QStringLiteral("  (") + viewModeName(view_.mode) + QStringLiteral(")"));
    Memo0->clear();
    // Starting from Memo0's own font keeps its weight and style; only face and size come from the
    // view.
    QFont font = Memo0->font();
    font.setFamily(view_.font.family());
    font.setPointSizeF(view_.font.pointSizeF());
    Memo0->setFont(font);
    Memo0->setLineWrapMode(view_.wrap);
    // The file's path is used only now, not in setView(). The editor's lines are moved out, so
    // showing decoded text a second time needs a new setView(), or Memo0 stays empty.
    if (view_.mode == ViewMode::original)
        Memo0->setLines(ShiftJisLines::ofFile(view_.filePath.toStdString()));
    else if (view_.editorText)
        Memo0->setLines(std::move(view_.editorText));
}

bool TOrgForm::filling() const { return Memo0->loading(); }

void TOrgForm::FormClose()
{
    FindBar0->hide();
    Memo0->clear();
    RegIO1->SaveWindowPosition(this);
}

void TOrgForm::Close1Click() { reject(); }
