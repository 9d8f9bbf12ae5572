// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/dialog_prompter.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

bool asksOkOrCancel(unsigned flags)
{
    return (flags & MB_TYPEMASK) == MB_OKCANCEL;
}

// Windows breaks lines at CR LF; a label breaks them at LF alone.
QString displayText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The effects (underline, strike-out) are the only check boxes of the font
// dialog; their group is hidden. The sample shares the dialog's bottom rows
// with that group, and its text field takes whatever height they have, which
// without the group is too little to show text of a larger size: the sample
// is given room for a few lines of the dialog's own font.
void arrangeFontChoice(QFontDialog& dialog)
{
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
        else if (!group->findChildren<QLineEdit*>().isEmpty())
            group->setMinimumHeight(5 * dialog.fontMetrics().height());
    }
}

// A window manager shows the title in a bold face beside the window's icon
// and its buttons; a box sized to its text alone, with the little room Qt
// adds for the title, has its title cut short ("So...mi"). The box is made
// wide enough for the whole title and that much around it.
constexpr int kTitleBarRoom = 160;

void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QFont withoutEffects(QFont font)
{
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace

int DialogPrompter::messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    const QMessageBox::StandardButtons buttons =
        asksOkOrCancel(flags) ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(iconFor(flags), caption, displayText(text), buttons, owner);
    if (asksOkOrCancel(flags))
        box.setEscapeButton(QMessageBox::Cancel);
    fitTitle(box);
    if (flags & MB_SYSTEMMODAL) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

bool DialogPrompter::chooseFont(QWidget* owner, QFont& font)
{
    QFontDialog dialog(font, owner);
    dialog.setOption(QFontDialog::ScalableFonts);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    arrangeFontChoice(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = withoutEffects(dialog.selectedFont());
    return true;
}

}  // namespace platform
