// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A read-only view of a text of any length (ShownLines): only the lines on
// the screen are turned into laid-out Unicode text, when they are painted,
// so a long file costs about its own size in memory. The lines are found
// in the background, a few milliseconds a turn of the event loop, after a
// first piece that fills the first screen.
//
// It behaves as a read-only QPlainTextEdit does: the vertical scroll bar
// goes by lines, lines are wrapped at the width of the view or not at all,
// text is selected with the mouse (a double click selects a word and a
// drag from there goes by words, a triple click selects a line), copied
// with the keys or the context menu, and offered to other programs as the
// primary selection where the platform has one (X11). Ctrl with the wheel,
// Ctrl++ and Ctrl+- make the text larger and smaller.

#include "mainwindow/shown_lines.h"
#include "mainwindow/text_selection.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <memory>

class QMimeData;
class QPainter;
class QTextLayout;

class ShownLinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The size of the first piece of text looked through at once, and of
    // the later ones, and how long one turn of the event loop may take.
    static constexpr std::size_t kFirstPiece = 256 * 1024;
    static constexpr std::size_t kLaterPiece = 1024 * 1024;
    static constexpr int kTurnMs = 15;

    explicit ShownLinesView(QWidget* parent = nullptr);
    ~ShownLinesView() override;

    // Shows `lines` from their beginning, nothing selected.
    void setLines(std::unique_ptr<ShownLines> lines);
    void clear();
    // True while lines are still being looked for.
    bool loading() const;
    // Looks for the rest of the lines now.
    void finishLoading();
    bool isEmpty() const;
    std::size_t lineCount() const;

    // The lines found so far, joined by "\n".
    QString toPlainText() const;
    QString selectedText() const;
    bool hasSelection() const { return !selection_.empty(); }
    void selectAll();
    void copy() const;

    void setLineWrapMode(QPlainTextEdit::LineWrapMode mode);
    QPlainTextEdit::LineWrapMode lineWrapMode() const { return wrap_; }

    // The place of the text at `point` of the viewport, and the rectangle
    // (in the viewport) of a text cursor at `position`.
    TextPosition positionAt(QPointF point) const;
    QRect cursorRect(TextPosition position) const;

    // Makes the text `points` points larger (smaller when negative).
    void zoomIn(qreal points = 1);
    // Zooms by one point when `event` is a zoom key: Ctrl++ (whatever keys
    // the layout needs to type "+", Shift and the "=" key included) or
    // Ctrl+-. True when it was one.
    bool zoomByKey(const QKeyEvent& event);

    // The lines shown (null when none), for a search to read on in; and
    // what is selected of them.
    ShownLines* lines() { return lines_.get(); }
    TextSelection selection() const { return selection_; }
    // Selects from `from` to `to`, as a match that was found, and scrolls
    // to it.
    void showFound(TextPosition from, TextPosition to);

signals:
    // Every line has been found.
    void loaded();
    // Other lines are shown now (or none).
    void linesReplaced();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    using Layout = std::shared_ptr<QTextLayout>;

    void loadForOneTurn();
    // The laid-out line `index`, from the cache when it is there.
    Layout layoutOf(std::size_t index) const;
    void forgetLayouts();
    QPointF textOrigin() const;
    // Paints line `index` with its top at `y`; the height it took.
    qreal paintLine(QPainter& painter, std::size_t index, qreal y) const;
    void updateScrollBars();
    void updateVerticalRange();
    // How many rows of the font's height fit in `room`.
    std::size_t rowsFitting(qreal room) const;
    std::size_t firstOfLastPage(qreal room) const;
    void updateHorizontalRange();
    void select(TextPosition anchor, TextPosition cursor);
    // The word around `position`, as a selection from its start to its end.
    TextSelection wordAt(TextPosition position) const;
    // The whole line around `position`, all its pieces.
    TextSelection lineAt(TextPosition position) const;
    void dragTo(QPointF point);
    void extendSelectionTo(TextPosition position);
    // Offers the selection as the primary selection, or withdraws the
    // offer when these lines are no longer shown.
    void offerSelection();
    void withdrawOffer();
    void scrollWhileDragging();
    TextPosition endOfText() const;
    void scrollTo(TextPosition position);

    std::unique_ptr<ShownLines> lines_;
    QPlainTextEdit::LineWrapMode wrap_ = QPlainTextEdit::NoWrap;
    QTimer loadTurns_;
    TextSelection selection_;
    bool dragging_ = false;
    // A drag that began with a double click takes whole words, keeping
    // this word selected.
    bool draggingWords_ = false;
    TextSelection draggedWord_;
    // When and where the last double click was, to tell a triple click.
    QElapsedTimer sinceDoubleClick_;
    QPointF doubleClickPoint_;
    QPointer<QMimeData> offered_;
    QPointF lastDragPoint_;
    QTimer dragScroll_;
    mutable QHash<std::size_t, Layout> layouts_;
    mutable qreal widest_ = 0;  // the widest line laid out
};
