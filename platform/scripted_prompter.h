#pragma once
// A prompter for tests: it records every box it is asked to show and answers
// from a list given in advance. When the list is used up, a box with only an
// OK button is answered IDOK and a question IDCANCEL.

#include "platform/prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

struct MessageBoxCall {
    QWidget* owner = nullptr;
    std::string text;
    std::string caption;
    unsigned flags = 0;
};

class ScriptedPrompter : public Prompter {
public:
    explicit ScriptedPrompter(std::vector<int> answers = {});
    int messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) override;

    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }

private:
    std::deque<int> answers_;
    std::vector<MessageBoxCall> messageBoxes_;
};

}  // namespace platform
