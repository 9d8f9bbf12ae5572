// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/read_only_field.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// What assistive tools see of a ReadOnlyField: its text, selection and
// cursor, and no way to change the text.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is that of a text field; state() tells that it cannot be typed into.
    explicit ReadOnlyFieldAccessible(ReadOnlyField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the interface matters: it is a second base class, so its address differs
        // from that of the object's first base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        // Starts from the widget's own state so that focus, visibility and the like are kept.
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // The content is the value; name, description and the rest come from the widget.
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }

    // ---- QAccessibleTextInterface ----
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        // A line edit has at most one selection, so only index 0 can name it; otherwise both
        // offsets are 0.
        const bool selected = index == 0 && field()->hasSelectedText();
        *startOffset = selected ? field()->selectionStart() : 0;
        *endOffset = selected ? field()->selectionEnd() : 0;
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // Replaces the selection there is, as the field cannot hold two.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The interface gives an end, the line edit wants a length: 3 to 8 becomes start 3, length
        // 5.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QRect characterRect(int offset) const override { return field()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    // Moving the cursor makes the line edit scroll to it, but also drops the selection.
    void scrollToSubstring(int startIndex, int) override { field()->setCursorPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The cast holds because accessibleFor() makes this object for a ReadOnlyField only.
    ReadOnlyField* field() const { return static_cast<ReadOnlyField*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(ReadOnlyField::staticMetaObject.className()))
        return new ReadOnlyFieldAccessible(static_cast<ReadOnlyField*>(object));
    return nullptr;
}

}  // namespace

ReadOnlyField::ReadOnlyField(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    QAccessible::installFactory(accessibleFor);
    setReadOnly(true);
}

// The characters stand at their advances from the text cursor, whose place
// the line edit knows, scrolled as the text is.
QRect ReadOnlyField::characterRect(int offset) const
{
    const QString shown = text();
    // The offset just past the last character is a cursor place with no character, so it gives an
    // empty rectangle too.
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    // Goes back from the cursor to the start of the text, then forward to `offset`. With
    // characters 8 wide, the cursor at x 50 after five of them and offset 2, this is 50 - 40 + 16
    // = 26.
    const int left = cursor.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition())) +
                     metrics.horizontalAdvance(shown.left(offset));
    const QRect character(left, cursor.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height());
    // Only the corner needs converting from widget to screen coordinates; the size stays.
    return QRect(mapToGlobal(character.topLeft()), character.size());
}
