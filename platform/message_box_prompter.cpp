/*
 * Turns Win32-style message box flags into a modal QMessageBox and its answer back into IDOK or
 * IDCANCEL, after converting both texts from code page bytes.
 */
#include "platform/message_box_prompter.h"

#include "platform/code_page.h"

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
    // The field is compared whole, not tested as a bit: flags 0x1041 give 0x1 here and, under the
    // icon mask, 0x40.
    return (flags & MB_TYPEMASK) == MB_OKCANCEL;
}

// Windows breaks lines at CR LF; a label breaks them at LF alone.
QString displayText(const std::string& text)
{
    return fromCodePage(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

int MessageBoxPrompter::messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    const QMessageBox::StandardButtons buttons =
        asksOkOrCancel(flags) ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(iconFor(flags), fromCodePage(caption), displayText(text), buttons, owner);
    if (asksOkOrCancel(flags))
        box.setEscapeButton(QMessageBox::Cancel);
    if (flags & MB_SYSTEMMODAL) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    // With OK as the single button Qt also uses it for Escape and closing, so such a box gives
    // IDOK.
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

}  // namespace platform
