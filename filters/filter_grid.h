// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The string grid of the filter dialog (StringGrid1), on QTableWidget.
//
// Grid coordinates are those of a string grid: Cells(col, row) with column 0 the
// fixed number column and row 0 the fixed heading row; columns 1 and 2,
// rows 1 to 10 are the editable cells. Here the fixed row is the horizontal
// header and the fixed column the vertical header (the row header), so the
// table itself has 10 rows and 2 columns; cell() and setCell() translate.
//
// Rows are moved as in a string grid with row moving: the user drags a row by
// its fixed cell (the row header). The header's sectionMoved, which a drag
// ends with, is turned into a move of the whole row in the table (number
// cell included), and the header is put back into its natural order, so the
// table's row order is always the order on screen.
//
// The editor is always shown: it
// opens on the current cell whenever the current cell changes and whenever
// the grid itself takes the focus. Like a string grid's in-place editor, it
// writes its text into the cell at every change, so the cells always hold
// what is on screen.
//
// mouseReleased() is raised after a mouse button is released over the grid:
// its cells, its headers or its corner, after the grid has handled the
// release (so after the move that ends a row drag).

#include <QTableWidget>

class FilterGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 3;  // with the fixed column 0
    static constexpr int kRowCount = 11;    // with the fixed row 0

    explicit FilterGrid(QWidget* parent = nullptr);

    // Cells[col][row]: column 0 the numbers, row 0 the headings.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // Width of a grid column (column 0 is the row header).
    void setGridColumnWidth(int col, int width);
    int gridColumnWidth(int col) const;

    // Moves grid row `from` (1..10) so that it becomes row `to` (1..10),
    // with all its cells; what a drag of the row does.
    void moveGridRow(int from, int to);

signals:
    void mouseReleased();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onRowHeaderMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    QTableWidgetItem* itemAt(int col, int row) const;

    bool restoringHeader_ = false;
};
