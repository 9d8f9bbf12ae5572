// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The main window as assistive tools see it (QAccessible, as the
// accessibility bus hands it on): each control's role and name, and the
// current-file field read-only, not editable.

#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace {

using namespace window_test;

// The interface stays with Qt, which deletes it together with its control, so callers hold the
// pointer without owning it. It can be null when nothing offers an interface for the control.
QAccessibleInterface* accessible(QWidget* control) { return QAccessible::queryAccessibleInterface(control); }

// Every test opens a shown window and questions it through accessible(), so a check sees the role,
// name and state an assistive tool would get rather than the widget's own properties. The window
// must be shown, since one test sorts controls by visibility and another measures characters on
// screen.
class WindowAccessibility : public WindowTest {};

TEST_F(WindowAccessibility, ControlsHaveTheirRolesAndNames)
{
    TForm1& w = openShownWindow();
    // The first member labels a failure, as several rows share a role. Memo1 and LongLinesView
    // even share a name and differ just in role, EditableText against Client.
    const struct {
        const char* control;
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {"Edit1", Edit1(w), QAccessible::EditableText, "現在のファイル"},
        {"ExitFileName", ExitFileName(w), QAccessible::EditableText, "保存ファイル名"},
        {"Memo1", Memo1(w), QAccessible::EditableText, "変換後のテキスト"},
        {"DirectoryListBox1", DirectoryListBox1(w), QAccessible::List, "フォルダ"},
        {"FileListBox1", FileListBox1(w), QAccessible::List, "ファイル一覧"},
        {"ListBox1", ListBox1(w), QAccessible::List, "ドロップしたファイル"},
        {"Splitter", Splitter(w), QAccessible::Separator, "左右の区切り"},
        {"SplitterLeft", SplitterLeft(w), QAccessible::Separator, "上下の区切り"},
        {"LongLinesView", LongLinesView(w), QAccessible::Client, "変換後のテキスト"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* control = accessible(c.widget);
        // Has to stop the test rather than record a failure, because the next two lines
        // dereference the pointer.
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(control->role(), c.role) << c.control;
        EXPECT_EQ(control->text(QAccessible::Name), c.name) << c.control;
    }
    // A box is named after its entry; its description says what it chooses.
    EXPECT_EQ(accessible(DriveComboBox1(w))->text(QAccessible::Description), "ドライブ");
    EXPECT_EQ(accessible(MaskCombo1(w))->text(QAccessible::Description), "フィルタ");
}

TEST_F(WindowAccessibility, EveryShownControlHasAName)
{
    TForm1& w = openShownWindow();
    std::vector<QWidget*> controls;
    // findChildren goes down through all levels, so it also returns the inner widgets Qt builds
    // for a combo box; those are filtered out below.
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QPlainTextEdit*>(widget);
        // The line edit and the list of a box speak for the box.
        if (control && widget->isVisible() && !qobject_cast<QComboBox*>(widget->parentWidget()) &&
            !widget->window()->inherits("QComboBoxPrivateContainer"))
            controls.push_back(widget);
    }
    // Guards the loop below, which would pass without checking anything if the filter above
    // matched no widget.
    ASSERT_GE(controls.size(), 15u) << "the buttons, the fields, the boxes and the lists";
    for (QWidget* widget : controls) {
        QAccessibleInterface* control = accessible(widget);
        // Trimmed first, so a name made of blanks counts as no name.
        EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty()) << widget->objectName().toStdString();
    }
}

// Edit1 shows the current file; nobody types into it.
TEST_F(WindowAccessibility, TheCurrentFileFieldIsReadOnlyAndReadable)
{
    TForm1& w = openShownWindow();
    Edit1(w)->setText("a.eml");
    QAccessibleInterface* field = accessible(Edit1(w));
    EXPECT_TRUE(field->state().readOnly);
    // Read-only and editable are separate flags, so one being right does not prove the other.
    EXPECT_FALSE(field->state().editable);
    EXPECT_EQ(field->text(QAccessible::Value), "a.eml");
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    // Offsets run from 0 with an exclusive end: "a.eml" has five characters, so text(0, 5) is the
    // whole of it.
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(0, 5), "a.eml");
    EXPECT_EQ(field->editableTextInterface(), nullptr) << "its text cannot be changed from outside";
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_GT(first.width(), 0);
    // The character boxes must join without gap or overlap: with the first at left 4 and width 7,
    // the second starts at 11.
    EXPECT_EQ(second.left(), first.left() + first.width());
    // The way back from a point to an offset has to agree with the boxes: the middle of the second
    // box gives offset 1.
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);

    EXPECT_TRUE(accessible(ExitFileName(w))->state().editable) << "the save-name field takes typing";
    EXPECT_FALSE(accessible(Memo1(w))->state().editable) << "the editor outside edit mode";
    // The state is asked for anew after the trigger, so the two Memo1 checks show that it follows
    // the mode of the living window.
    EditE1(w)->trigger();
    EXPECT_TRUE(accessible(Memo1(w))->state().editable) << "the editor in edit mode";
}

}  // namespace
