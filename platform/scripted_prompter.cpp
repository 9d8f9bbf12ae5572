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

void ScriptedPrompter::answerFontDialogs(std::vector<std::optional<QFont>> answers)
{
    fontAnswers_.insert(fontAnswers_.end(), answers.begin(), answers.end());
}

bool ScriptedPrompter::chooseFont(QWidget* owner, QFont& font)
{
    fontDialogs_.push_back({owner, font});
    if (fontAnswers_.empty())
        return false;
    const std::optional<QFont> answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    if (!answer)
        return false;
    font = *answer;
    return true;
}

}  // namespace platform
