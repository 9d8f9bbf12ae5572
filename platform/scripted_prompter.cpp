#include "platform/scripted_prompter.h"

namespace platform {

ScriptedPrompter::ScriptedPrompter(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {}

int ScriptedPrompter::messageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    messageBoxes_.push_back({owner, text, caption, flags});
    if (answers_.empty())
        return (flags & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace platform
