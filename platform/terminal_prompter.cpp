#include "platform/terminal_prompter.h"

#include "platform/code_page.h"

#include <QString>

#include <string>

namespace platform {
namespace {

std::string terminalText(const std::string& bytes)
{
    return fromCodePage(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit().toStdString();
}

bool isYes(const std::string& line)
{
    const QString answer = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size())).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

}  // namespace

int TerminalPrompter::messageBox(QWidget*, const std::string& text, const std::string& caption, unsigned flags)
{
    output_ << terminalText(caption) << ": " << terminalText(text);
    if ((flags & MB_TYPEMASK) != MB_OKCANCEL) {
        output_ << std::endl;
        return IDOK;
    }
    output_ << " [y/N] " << std::flush;
    std::string line;
    if (!std::getline(input_, line))
        line.clear();
    if (!input_)
        output_ << std::endl;  // end of input: finish the question's line
    return isYes(line) ? IDOK : IDCANCEL;
}

bool TerminalPrompter::chooseFont(QWidget*, QFont&)
{
    return false;
}

}  // namespace platform
