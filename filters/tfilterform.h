// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// TFilterForm, the dialog that edits the ten filter slots: caption "フィルタの設定", client area 331 x 275, fixed size,
// stays on top, centred on the screen at each showing.
//
// One instance lives for the whole run and keeps its grid's cells between
// showings. The real program shows it with exec() (see filter_command.h);
// tests open it with show() or open() and click Button1 / Button2.
//
//   FormCreate        the show handler: runs every time the dialog is shown
//   Button1Click      OK: saves the named rows packed into the slots, accepts
//   Button2           Cancel: rejects, writes nothing
//   StringGrid1MouseUp  a mouse button released over the grid: numbers the
//                     fixed column 1 to 10 from the top
//
// Only Button1 ends the dialog accepted; Escape, the close button and
// Button2 reject it. Neither button is a default button, so Enter in the
// grid never closes the dialog.
//
// The caption bar asks for no buttons. A window manager that shows a
// minimise button all the same (openbox does) cannot minimise the dialog:
// it comes straight back, as a hidden modal dialog would leave the main
// window waiting for it with nothing on the screen to answer.

#include "filters/filter_grid.h"
#include "platform/tcomponent.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QShowEvent;
class TRegIO;

namespace filters {
struct Filter;
}

class TFilterForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 331;
    static constexpr int kClientHeight = 275;
    static constexpr int kDefaultColWidth = 150;
    static constexpr int kDefaultRowHeight = 20;
    static constexpr int kPanelHeight = 41;

    explicit TFilterForm(QWidget* parent = nullptr);
    ~TFilterForm() override;

    // The parts of the form, named as the design names them.
    FilterGrid* StringGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;  // "OK"
    QPushButton* Button2 = nullptr;  // "Cancel"
    TRegIO* RegIO1 = nullptr;        // placed on the form, unused
    TRegIO* RegIO2 = nullptr;

    // The handlers.
    void FormCreate();
    void Button1Click();
    void StringGrid1MouseUp();

    // The named rows of the grid, top to bottom, as Shift JIS bytes (what OK
    // saves, before rows with an empty name are dropped).
    std::vector<filters::Filter> gridRows() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void centreOnScreen();

    TComponent components_;  // owns RegIO1 and RegIO2
};
