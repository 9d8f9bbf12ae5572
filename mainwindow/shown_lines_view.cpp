// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/shown_lines_view.h"

#include "mainwindow/lazy_text_mime_data.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The space around the text, as a text document leaves it.
constexpr qreal kMargin = 4;
// Lines laid out for the screen are kept until there are this many.
constexpr qsizetype kKeptLayouts = 2000;
// An unwrapped line is laid out as if it had this much room.
constexpr qreal kUnwrappedWidth = 1e7;
// The first piece of text goes on until this many lines are found.
constexpr std::size_t kFirstScreenLines = 200;
// A drag held outside the view scrolls 20 steps a second.
constexpr int kDragScrollMs = 50;
// Text is never made smaller than this.
constexpr qreal kSmallestPoints = 1;

// Covers all rows of a wrapped line.
qreal heightOf(const QTextLayout& layout) { return layout.boundingRect().height(); }

// A menu shows what follows the tab as the shortcut. It is text only; keyPressEvent() handles the
// key itself.
QString menuText(const char* text, QKeySequence::StandardKey key)
{
    // The texts and translations of a text edit's own menu.
    return QCoreApplication::translate("QWidgetTextControl", text) + QLatin1Char('\t') +
           QKeySequence(key).toString(QKeySequence::NativeText);
}

// 1 for a key that makes the text larger, -1 for one that makes it
// smaller, else 0. Ctrl++ is whatever the layout needs to type "+" with
// Ctrl held: the plus key with Shift where "+" is a shifted key (a US
// layout: Ctrl+Shift+=, which some send as the "=" key), the keypad's, or
// the "=" key alone that carries it.
int zoomStepOf(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::ZoomIn))
        return 1;
    if (event.matches(QKeySequence::ZoomOut))
        return -1;
    const Qt::KeyboardModifiers held = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plus = event.key() == Qt::Key_Plus || event.key() == Qt::Key_Equal;
    return held == Qt::ControlModifier && plus ? 1 : 0;
}

}  // namespace

ShownLinesView::ShownLinesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // The bar counts lines, so one step is one line.
    verticalScrollBar()->setSingleStep(1);
    // With an interval of 0 a turn runs each time the event loop has dealt with what is waiting,
    // so keys and painting get their share between turns.
    loadTurns_.setInterval(0);
    connect(&loadTurns_, &QTimer::timeout, this, &ShownLinesView::loadForOneTurn);
    dragScroll_.setInterval(kDragScrollMs);
    connect(&dragScroll_, &QTimer::timeout, this, &ShownLinesView::scrollWhileDragging);
}

// Without this the clipboard would go on offering a selection that pastes as empty text once the
// view is gone.
ShownLinesView::~ShownLinesView() { withdrawOffer(); }

// ---- The text ----

void ShownLinesView::setLines(std::unique_ptr<ShownLines> lines)
{
    loadTurns_.stop();
    dragScroll_.stop();
    dragging_ = false;
    draggingWords_ = false;
    withdrawOffer();
    lines_ = std::move(lines);
    selection_ = TextSelection{};
    forgetLayouts();
    if (lines_) {
        QElapsedTimer turn;
        turn.start();
        while (lines_->lineCount() < kFirstScreenLines && turn.elapsed() < kTurnMs && lines_->findMore(kFirstPiece)) {
        }
    }
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (loading())
        loadTurns_.start();
    emit linesReplaced();
}

void ShownLinesView::clear() { setLines(nullptr); }

bool ShownLinesView::loading() const { return lines_ && !lines_->complete(); }

void ShownLinesView::finishLoading()
{
    // Once the text is complete this does nothing, so loaded() is not emitted a second time.
    if (!loading())
        return;
    // Blocks until the last line is found, however long the text is.
    while (lines_->findMore(kLaterPiece)) {
    }
    loadTurns_.stop();
    updateScrollBars();
    viewport()->update();
    emit loaded();
}

void ShownLinesView::loadForOneTurn()
{
    // The count before this turn tells below whether the new lines can be on the screen.
    const std::size_t before = lineCount();
    QElapsedTimer turn;
    turn.start();
    bool more = true;
    while (more && turn.elapsed() < kTurnMs)
        more = lines_->findMore(kLaterPiece);
    updateScrollBars();
    const int shownLines = verticalScrollBar()->value() + verticalScrollBar()->pageStep();
    // Repaints only while the lines known before did not fill the view, with one more for a line
    // partly shown at the bottom: at value 0 and a page of 40, repainting ends once 41 lines were
    // known.
    if (before < static_cast<std::size_t>(shownLines) + 1)
        viewport()->update();
    if (!more) {
        loadTurns_.stop();
        emit loaded();
    }
}

// A single line without characters counts as empty too.
bool ShownLinesView::isEmpty() const { return lineCount() == 0 || (lineCount() == 1 && lines_->line(0).isEmpty()); }

std::size_t ShownLinesView::lineCount() const { return lines_ ? lines_->lineCount() : 0; }

// Holds only the lines found so far; finishLoading() has to come first where the whole text is
// needed.
QString ShownLinesView::toPlainText() const { return lines_ ? wholeText(*lines_) : QString(); }

TextPosition ShownLinesView::endOfText() const
{
    if (lineCount() == 0)
        return {};
    const std::size_t last = lineCount() - 1;
    return {last, lines_->line(last).size()};
}

// ---- Selection and the clipboard ----

QString ShownLinesView::selectedText() const
{
    // setLines() resets the selection together with the lines, so where something is selected
    // lines_ is set.
    if (!hasSelection())
        return QString();
    return textBetween(*lines_, selection_.start(), selection_.end());
}

void ShownLinesView::selectAll()
{
    // The end of the text is not known before all lines are found; without this the selection
    // would stop at the last one found so far.
    finishLoading();
    select(TextPosition{}, endOfText());
    offerSelection();
}

void ShownLinesView::copy() const
{
    // Unlike the offer for the primary selection, this text is made at once and stays valid when
    // other lines are shown.
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

// The anchor stays where the selection began and may lie after the cursor; start() and end() give
// the two in text order.
void ShownLinesView::select(TextPosition anchor, TextPosition cursor)
{
    selection_ = TextSelection{anchor, cursor};
    viewport()->update();
}

TextSelection ShownLinesView::wordAt(TextPosition position) const
{
    const QString text = lines_->line(position.line);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(position.column);
    // On a boundary the word starts right there, otherwise at the boundary before. In "ab cd",
    // column 1 gives 0 to 2 and column 2 gives the space, 2 to 3.
    const qsizetype start = words.isAtBoundary() ? position.column : std::max<qsizetype>(words.toPreviousBoundary(), 0);
    // The search backwards may have moved the finder, so it is set again.
    words.setPosition(position.column);
    const qsizetype end = words.toNextBoundary();
    // At the end of the line there is no next boundary and the finder gives -1.
    return {{position.line, start}, {position.line, end < 0 ? text.size() : end}};
}

TextSelection ShownLinesView::lineAt(TextPosition position) const
{
    // A long line is shown as several pieces, so the search goes back to the piece that begins it
    // and on to its last one found.
    std::size_t first = position.line;
    while (first > 0 && lines_->continuesLine(first))
        --first;
    std::size_t last = position.line;
    while (last + 1 < lineCount() && lines_->continuesLine(last + 1))
        ++last;
    return {{first, 0}, {last, lines_->line(last).size()}};
}

// Where the platform has a primary selection (X11), the selection is
// offered there as a text made when it is pasted. It reads these lines, so
// the offer is withdrawn when other lines are shown.
void ShownLinesView::offerSelection()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!hasSelection() || !clipboard->supportsSelection())
        return;
    // The selection is captured by value, so later changes of it do not alter the offer. The
    // QPointer becomes null when the view is destroyed, and a paste after that gives an empty
    // text.
    auto* offer = new LazyTextMimeData([view = QPointer<ShownLinesView>(this), chosen = selection_] {
        return view && view->lines_ ? textBetween(*view->lines_, chosen.start(), chosen.end()) : QString();
    });
    // The clipboard owns the offer and deletes it when something else
    // becomes the selection.
    clipboard->setMimeData(offer, QClipboard::Selection);
    offered_ = offer;
}

void ShownLinesView::withdrawOffer()
{
    // When the view has offered nothing, the selection may belong to another program and is left
    // alone.
    if (offered_)
        QApplication::clipboard()->clear(QClipboard::Selection);
    offered_ = nullptr;
}

// A search may have found more lines than the scroll bars know of.
void ShownLinesView::showFound(TextPosition from, TextPosition to)
{
    updateScrollBars();
    select(from, to);
    scrollTo(from);
}

// A line out of sight comes to a third of the way down; a column out of
// sight to a quarter of the way across.
void ShownLinesView::scrollTo(TextPosition position)
{
    QScrollBar* vertical = verticalScrollBar();
    const auto rows = static_cast<int>(std::clamp<std::size_t>(rowsFitting(viewport()->height() - kMargin), 1, INT_MAX));
    const auto line = static_cast<int>(std::min<std::size_t>(position.line, INT_MAX));
    if (line < vertical->value() || line >= vertical->value() + rows)
        vertical->setValue(line - rows / 3);
    const QRect at = cursorRect(position);
    if (at.isValid() && (at.left() < 0 || at.right() >= viewport()->width())) {
        updateHorizontalRange();  // the line has just been laid out
        QScrollBar* horizontal = horizontalScrollBar();
        horizontal->setValue(horizontal->value() + at.left() - viewport()->width() / 4);
    }
}

// ---- Layout ----

void ShownLinesView::setLineWrapMode(QPlainTextEdit::LineWrapMode mode)
{
    if (mode == wrap_)
        return;
    wrap_ = mode;
    // Each layout was made for the old mode, and the height of a line changes with its number of
    // rows.
    forgetLayouts();
    updateScrollBars();
    viewport()->update();
}

// The layout is shared with the caller, so it stays valid even if a later call empties the store
// while it is in use.
ShownLinesView::Layout ShownLinesView::layoutOf(std::size_t index) const
{
    if (const auto kept = layouts_.constFind(index); kept != layouts_.cend())
        return *kept;
    // The store is emptied as a whole rather than line by line; lines still on the screen are laid
    // out again when they are next painted.
    if (layouts_.size() >= kKeptLayouts)
        layouts_.clear();
    auto layout = std::make_shared<QTextLayout>(lines_->line(index), font(), viewport());
    QTextOption option;
    const bool wrapped = wrap_ == QPlainTextEdit::WidgetWidth;
    option.setWrapMode(wrapped ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // A viewport 600 wide leaves 592 between the margins. A very narrow one still gives a width of
    // 1.
    const qreal width = wrapped ? std::max<qreal>(1, viewport()->width() - 2 * kMargin) : kUnwrappedWidth;
    qreal y = 0;
    layout->beginLayout();
    // Each turn takes one row of the text and puts it below the one before. A line without
    // characters still gets one row, and so a height.
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, y));
        y += row.height();
        // Laying out a line can thus widen the text; callers update the horizontal range
        // afterwards.
        widest_ = std::max(widest_, row.naturalTextWidth());
    }
    layout->endLayout();
    layouts_.insert(index, layout);
    return layout;
}

void ShownLinesView::forgetLayouts()
{
    layouts_.clear();
    // The width was measured on the layouts just dropped and grows again with new ones.
    widest_ = 0;
}

void ShownLinesView::zoomIn(qreal points)
{
    QFont zoomed = font();
    // A font given in pixels has no point size (-1). The step then counts as whole pixels.
    if (zoomed.pointSizeF() > 0)
        zoomed.setPointSizeF(std::max(kSmallestPoints, zoomed.pointSizeF() + points));
    else
        zoomed.setPixelSize(std::max(1, zoomed.pixelSize() + static_cast<int>(std::lround(points))));
    // Raises a FontChange event, and changeEvent() drops the layouts and updates the scroll bars.
    setFont(zoomed);
}

// Only horizontal scrolling moves the origin, to x = 4 - 30 = -26 at value 30; vertical scrolling
// changes the line drawn first instead.
QPointF ShownLinesView::textOrigin() const { return QPointF(kMargin - horizontalScrollBar()->value(), kMargin); }

void ShownLinesView::updateScrollBars()
{
    // Goes first, because it may lay out the last lines and raise widest_, which the horizontal
    // range uses.
    updateVerticalRange();
    updateHorizontalRange();
}

// The vertical scroll bar counts lines: its maximum is the first line that
// shows the last one at the bottom, and a page is as many lines as fit.
// While lines are still being found, the last lines change with every turn
// and are not laid out for this: a page is then taken to be as many lines
// of the font's height as fit (a line wrapped or in a taller font is
// counted once it has all been found).
void ShownLinesView::updateVerticalRange()
{
    const std::size_t count = lineCount();
    const qreal room = viewport()->height() - kMargin;
    // With 1000 lines of which 40 fit, first is 960 and the page step 40; with 10 lines first is 0
    // and there is nothing to scroll.
    const std::size_t first = loading() ? count - std::min(count, rowsFitting(room)) : firstOfLastPage(room);
    // When even the last line is taller than the view, first equals count; the limit of count - 1
    // still lets that line be scrolled to the top.
    const std::size_t maximum = count == 0 ? 0 : std::min(first, count - 1);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(maximum, INT_MAX)));
    verticalScrollBar()->setPageStep(static_cast<int>(std::clamp<std::size_t>(count - first, 1, INT_MAX)));
}

std::size_t ShownLinesView::rowsFitting(qreal room) const
{
    // Part of a row does not count: a room of 596 at a spacing of 20 gives 29. A negative room
    // gives 0.
    return static_cast<std::size_t>(std::max<qreal>(0, room / QFontMetricsF(font()).lineSpacing()));
}

// The first of the last lines that fit in `room`, laid out.
std::size_t ShownLinesView::firstOfLastPage(qreal room) const
{
    std::size_t first = lineCount();
    qreal used = 0;
    while (first > 0) {
        // Goes up from the end, so only about one page of lines is laid out, whatever the length
        // of the text.
        const qreal height = heightOf(*layoutOf(first - 1));
        if (used + height > room)
            break;
        used += height;
        --first;
    }
    return first;
}

// Unwrapped, the text is as wide as the widest line laid out so far, or as
// the longest line found would be in half-width characters.
void ShownLinesView::updateHorizontalRange()
{
    QScrollBar* bar = horizontalScrollBar();
    const qreal cell = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(std::max(1, static_cast<int>(2 * cell)));
    if (wrap_ == QPlainTextEdit::WidgetWidth || !lines_) {
        bar->setRange(0, 0);
        return;
    }
    // A double-byte character has two bytes and takes two half-width places, so bytes times the
    // width of "0" is a fair estimate. The cap keeps the later conversion to int in range.
    const qreal longest = std::min<qreal>(static_cast<qreal>(lines_->longestLine()) * cell, INT_MAX / 2);
    const qreal width = std::max(widest_, longest) + 2 * kMargin;
    // Text 1000 wide in a viewport of 600 gives 1000 + 8 - 600 = 408.
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(width)) - viewport()->width()));
}

// ---- Painting ----

void ShownLinesView::paintEvent(QPaintEvent*)
{
    if (lineCount() == 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const qreal widestBefore = widest_;
    qreal y = textOrigin().y();
    // Starts at the scroll bar's line and stops below the viewport, so the cost does not depend on
    // the length of the text.
    for (std::size_t index = verticalScrollBar()->value(); index < lineCount() && y < viewport()->height(); ++index)
        y += paintLine(painter, index, y);
    // A line laid out for the first time may be wider than all before it.
    if (widest_ > widestBefore)
        updateHorizontalRange();
}

qreal ShownLinesView::paintLine(QPainter& painter, std::size_t index, qreal y) const
{
    const Layout layout = layoutOf(index);
    const qreal x = textOrigin().x();
    QList<QTextLayout::FormatRange> selected;
    // A line outside the selection gives an empty range and is drawn plain.
    if (const auto [first, last] = selection_.columnsOf(index, layout->text().size()); last > first) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(first);
        range.length = static_cast<int>(last - first);
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selected.append(range);
    }
    layout->draw(&painter, QPointF(x, y), selected);
    // A selected line end has no character to highlight, so a space's width is filled after the
    // last row; this also makes selected empty lines visible.
    if (selection_.takesLineEndOf(index)) {
        const QTextLine row = layout->lineAt(layout->lineCount() - 1);
        const qreal width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
        painter.fillRect(QRectF(x + row.naturalTextWidth(), y + row.y(), width, row.height()),
                         palette().brush(QPalette::Highlight));
    }
    return heightOf(*layout);
}

void ShownLinesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Unwrapped layouts do not depend on the viewport's width and are kept.
    if (wrap_ == QPlainTextEdit::WidgetWidth)
        forgetLayouts();
    updateScrollBars();
}

void ShownLinesView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetLayouts();
        updateScrollBars();
        viewport()->update();
    }
}

// The vertical amount counts lines, which differ in height, so the picture cannot be shifted by it
// and is painted anew.
void ShownLinesView::scrollContentsBy(int, int) { viewport()->update(); }

// ---- Places in the text ----

TextPosition ShownLinesView::positionAt(QPointF point) const
{
    if (lineCount() == 0)
        return {};
    const QPointF origin = textOrigin();
    const std::size_t last = lineCount() - 1;
    qreal y = origin.y();
    // Needs no end condition, because the last line returns in either case. A point above the text
    // falls on the first row of the first line shown, one below the text on its end.
    for (std::size_t index = std::min<std::size_t>(verticalScrollBar()->value(), last);; ++index) {
        const Layout layout = layoutOf(index);
        const qreal height = heightOf(*layout);
        if (index == last && point.y() >= y + height)
            return {last, layout->text().size()};
        if (point.y() < y + height || index == last) {
            QTextLine row = layout->lineAt(0);
            // Takes the last row whose top is not below the point.
            for (int at = 1; at < layout->lineCount() && point.y() - y >= layout->lineAt(at).y(); ++at)
                row = layout->lineAt(at);
            return {index, row.xToCursor(point.x() - origin.x())};
        }
        y += height;
    }
}

QRect ShownLinesView::cursorRect(TextPosition position) const
{
    if (position.line >= lineCount())
        return {};
    const QPointF origin = textOrigin();
    qreal y = origin.y();
    std::size_t index = verticalScrollBar()->value();
    // Only one of these two loops runs: down to a line below the first one shown, or up to one
    // above it, which gives a place above the viewport. Every line between is laid out, so far-off
    // positions cost more.
    for (; index < position.line; ++index)
        y += heightOf(*layoutOf(index));
    for (; index > position.line; --index)
        y -= heightOf(*layoutOf(index - 1));
    const Layout layout = layoutOf(position.line);
    const QTextLine row = layout->lineForTextPosition(static_cast<int>(position.column));
    if (!row.isValid())
        return {};
    const qreal x = origin.x() + row.cursorToX(static_cast<int>(position.column));
    return QRectF(x, y + row.y(), 1, row.height()).toAlignedRect();
}

// ---- Keys, mouse and menu ----

bool ShownLinesView::zoomByKey(const QKeyEvent& event)
{
    const int step = zoomStepOf(event);
    if (step)
        zoomIn(step);
    return step != 0;
}

void ShownLinesView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (zoomByKey(*event))
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool toAnEnd = (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
                         (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier);
    if (toAnEnd && event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    }
    if (toAnEnd) {
        finishLoading();
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ShownLinesView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || lineCount() == 0)
        return;
    const TextPosition at = positionAt(event->position());
    // Qt reports the third click as a plain press, so it is told by its time and distance from the
    // double click.
    const bool tripleClick = sinceDoubleClick_.isValid() &&
                             sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                             (event->position() - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    // Each double click counts for one following press; a fourth click is a plain one again.
    sinceDoubleClick_.invalidate();
    if (tripleClick) {
        const TextSelection line = lineAt(at);
        select(line.anchor, line.cursor);
        // Offered here, since no drag begins and the release will not do it.
        offerSelection();
        return;
    }
    // With Shift the selection is extended from its old anchor; without it, it becomes empty at
    // the point pressed.
    select(event->modifiers() & Qt::ShiftModifier ? selection_.anchor : at, at);
    dragging_ = true;
    lastDragPoint_ = event->position();
}

void ShownLinesView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    dragTo(event->position());
}

void ShownLinesView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool dragged = dragging_;
    dragging_ = false;
    draggingWords_ = false;
    dragScroll_.stop();
    // Offered once at the end rather than at each move. After a plain click nothing is selected,
    // and an earlier offer stays in place.
    if (dragged)
        offerSelection();
}

void ShownLinesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || lineCount() == 0)
        return;
    // Qt sends this event instead of the second press, so the drag by words has to be set up here.
    // The word is kept as the part that such a drag does not give up.
    draggedWord_ = wordAt(positionAt(event->position()));
    select(draggedWord_.anchor, draggedWord_.cursor);
    dragging_ = true;
    draggingWords_ = true;
    lastDragPoint_ = event->position();
    sinceDoubleClick_.start();
    doubleClickPoint_ = event->position();
}

// A drag beyond the view scrolls it, as long as the button is held there.
void ShownLinesView::dragTo(QPointF point)
{
    // Remembered for the timer, as a mouse held still sends no further events.
    lastDragPoint_ = point;
    // An active timer is not started again: that would begin its interval anew at each move and
    // hold the scrolling up.
    if (viewport()->rect().contains(point.toPoint()))
        dragScroll_.stop();
    else if (!dragScroll_.isActive())
        dragScroll_.start();
    extendSelectionTo(positionAt(point));
}

// A drag by words keeps the word it began on and takes whole words on the
// side it goes to.
void ShownLinesView::extendSelectionTo(TextPosition position)
{
    if (!draggingWords_) {
        select(selection_.anchor, position);
        return;
    }
    const TextSelection word = wordAt(position);
    // In "one two three", a drag from "two" back to "one" selects from 7 to 0, and one on to
    // "three" from 4 to 13; "two" is included either way.
    if (position < draggedWord_.start())
        select(draggedWord_.end(), word.start());
    else
        select(draggedWord_.start(), std::max(word.end(), draggedWord_.end()));
}

void ShownLinesView::scrollWhileDragging()
{
    // The two directions are looked at separately, so a drag beyond a corner scrolls both ways.
    const QRect room = viewport()->rect();
    if (lastDragPoint_.y() < room.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (lastDragPoint_.y() > room.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (lastDragPoint_.x() < room.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (lastDragPoint_.x() > room.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // After scrolling, other text lies under the same point, so the selection has to follow.
    extendSelectionTo(positionAt(lastDragPoint_));
}

void ShownLinesView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(menuText("&Copy", QKeySequence::Copy), this, [this] { copy(); });
    copyAction->setEnabled(hasSelection());
    menu.addSeparator();
    QAction* all = menu.addAction(menuText("Select All", QKeySequence::SelectAll), this, &ShownLinesView::selectAll);
    // Looks at the lines found so far; selectAll() finds the rest when it is chosen.
    all->setEnabled(!isEmpty());
    menu.exec(event->globalPos());
}

void ShownLinesView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One notch of a common wheel is 120 and changes the font by one point; a finer wheel sending
    // 30 changes a point-sized font by a quarter.
    zoomIn(event->angleDelta().y() / 120.0);
    event->accept();
}
