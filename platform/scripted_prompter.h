#pragma once
// A prompter for tests: it records every box it is asked to show and answers
// from a list given in advance. When the list is used up, a box with only an
// OK button is answered IDOK and a question IDCANCEL.
//
// Font dialogs are recorded with the font they were opened on and answered
// from their own list: a font is chosen, nullopt cancels. When that list is
// used up, the dialog is cancelled.

#include "platform/prompter.h"

#include <QFont>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MessageBoxCall {
    QWidget* owner = nullptr;
    std::string text;
    std::string caption;
    unsigned flags = 0;
};

struct FontDialogCall {
    QWidget* owner = nullptr;
    QFont initialFont;
};

class ScriptedPrompter : public Prompter {
public:
    explicit ScriptedPrompter(std::vector<int> answers = {});
    int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) override;

    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }

    bool chooseFont(QWidget* owner, QFont& font) override;
    void answerFontDialogs(std::vector<std::optional<QFont>> answers);
    const std::vector<FontDialogCall>& fontDialogs() const { return fontDialogs_; }

private:
    std::deque<int> answers_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::vector<FontDialogCall> fontDialogs_;
};

}  // namespace platform
