// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filters/tfilterform.h"

#include "platform/design_font.h"

#include "filters/filter_slots.h"
#include "platform/code_page.h"
#include "settings/tregio.h"

#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the dialog's widgets once and carries the ten stored filter slots to the grid and back.
// Each showing the program asks for runs FormCreate, which copies slot texts into the rows below
// the caption row; OK collects those rows through gridRows and stores them before accepting. Text
// is code page 932 bytes in the slots and QString in the grid, converted at each crossing. Loading
// and saving share RegIO2.
TRegIO* placedRegIO(TComponent* owner, const char* name)
{
    // The form's stored settings: no root key, Sub_Key "Software\Kumoden".
    auto* regio = new TRegIO(owner);
    regio->SetName(name);
    regio->Root_Key = 0;
    regio->Sub_Key = "Software\\Kumoden";
    return regio;
}

QPushButton* placedButton(QWidget* panel, const QString& caption, int left, int top)
{
    auto* button = new QPushButton(caption, panel);
    button->setGeometry(left, top, 75, 25);
    // In a QDialog a push button is auto-default unless told otherwise, so setDefault(false) alone
    // would still let Enter press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

TFilterForm::TFilterForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("FilterForm");
    setWindowTitle(QStringLiteral("フィルタの設定"));
    setFont(platform::designFont(16));
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);

    StringGrid1 = new FilterGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setAccessibleName(QStringLiteral("フィルタの一覧"));
    StringGrid1->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    StringGrid1->horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    for (int col = 0; col < FilterGrid::kColumnCount; ++col)
        StringGrid1->setGridColumnWidth(col, kDefaultColWidth);
    connect(StringGrid1, &FilterGrid::mouseReleased, this, &TFilterForm::StringGrid1MouseUp);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(kPanelHeight);
    Button1 = placedButton(Panel1, QStringLiteral("OK"), 61, 8);
    Button1->setObjectName("Button1");
    Button2 = placedButton(Panel1, QStringLiteral("Cancel"), 181, 8);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, &TFilterForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(Panel1, 0);

    RegIO1 = placedRegIO(&components_, "RegIO1");
    RegIO2 = placedRegIO(&components_, "RegIO2");
}

TFilterForm::~TFilterForm() = default;

void TFilterForm::FormCreate()
{
    StringGrid1->setCell(1, 0, QStringLiteral("   フィルタ名"));
    StringGrid1->setCell(2, 0, QStringLiteral("   フィルタ"));
    StringGrid1->setGridColumnWidth(0, kDefaultColWidth / 6);

    // Must precede the loop: readSlot uses whatever key RegIO2 names, and the constructor left it
    // at "Software\Kumoden".
    filters::setFilterKey(*RegIO2);
    for (int i = 1; i <= filters::kSlotCount; ++i) {
        const std::string text = filters::readSlot(*RegIO2, i);
        if (text.empty())
            continue;  // the row stays as it was
        // A cleared slot holds ",", which is not empty text, so it gets here and blanks what a
        // cancelled edit left in the row.
        const filters::Filter filter = filters::splitSlot(text);
        StringGrid1->setCell(0, i, QString::number(i));
        StringGrid1->setCell(1, i, platform::fromCodePage(filter.name));
        StringGrid1->setCell(2, i, platform::fromCodePage(filter.mask));
    }
}

// Starts at row 1 because row 0 holds the captions. Unnamed rows are included; writePackedSlots
// drops them, so names A, empty, C end up in slots 1 and 2 as A and C.
std::vector<filters::Filter> TFilterForm::gridRows() const
{
    std::vector<filters::Filter> rows;
    for (int r = 1; r < FilterGrid::kRowCount; ++r)
        rows.push_back({platform::toCodePage(StringGrid1->cell(1, r)), platform::toCodePage(StringGrid1->cell(2, r))});
    return rows;
}

void TFilterForm::Button1Click()
{
    filters::writePackedSlots(*RegIO2, gridRows());
    accept();
}

void TFilterForm::StringGrid1MouseUp()
{
    for (int r = 1; r < FilterGrid::kRowCount; ++r)
        StringGrid1->setCell(0, r, QString::number(r));
}

void TFilterForm::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as on restoring; reloading then
    // would overwrite unsaved edits.
    if (!event->spontaneous()) {
        FormCreate();
        centreOnScreen();
    }
    QDialog::showEvent(event);
}

void TFilterForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Restoring waits until the current state change has been handled, then checks again. With
        // this as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                setWindowState(windowState() & ~Qt::WindowMinimized);
        });
    }
}

void TFilterForm::centreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole window, frame included, as far as the frame is known yet.
    QRect frame(QPoint(0, 0), frameGeometry().size());
    // On a 1920 x 1080 screen at the origin, a 331 x 275 frame lands at (794, 402).
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}
