#pragma once
// The prompter of a program with a display: real QMessageBox and
// QFontDialog windows.

#include "platform/prompter.h"

namespace platform {

class MessageBoxPrompter : public Prompter {
public:
    // The icon, the buttons and the title follow the flags; a system-modal
    // box is application-modal and stays on top of other windows.
    int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) override;

    bool chooseFont(QWidget* owner, QFont& font) override;
};

}  // namespace platform
