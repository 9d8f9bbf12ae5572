#include "platform/prompter.h"

#include "platform/message_box_prompter.h"
#include "platform/terminal_prompter.h"

#include <QApplication>

#include <iostream>

namespace platform {
namespace {

// Chooses the real message box or the terminal anew for every box, so that
// a program may create its QApplication after the first box has been asked.
class DefaultPrompter : public Prompter {
public:
    int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            return messageBoxes_.messageBox(owner, text, caption, flags);
        TerminalPrompter terminal(std::cin, std::cerr);
        return terminal.messageBox(owner, text, caption, flags);
    }

    bool chooseFont(QWidget* owner, QFont& font) override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            return messageBoxes_.chooseFont(owner, font);
        TerminalPrompter terminal(std::cin, std::cerr);
        return terminal.chooseFont(owner, font);
    }

private:
    MessageBoxPrompter messageBoxes_;
};

Prompter*& installedPrompter()
{
    static Prompter* installed = nullptr;
    return installed;
}

}  // namespace

Prompter& currentPrompter()
{
    static DefaultPrompter defaultPrompter;
    Prompter* installed = installedPrompter();
    return installed ? *installed : defaultPrompter;
}

PrompterInstallation::PrompterInstallation(Prompter& prompter) : previous_(installedPrompter())
{
    installedPrompter() = &prompter;
}

PrompterInstallation::~PrompterInstallation()
{
    installedPrompter() = previous_;
}

int MessageBoxA(QWidget* owner, const char* text, const char* caption, unsigned flags)
{
    return currentPrompter().messageBox(owner, text ? text : "", caption ? caption : "", flags);
}

}  // namespace platform
