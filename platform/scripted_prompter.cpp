// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/scripted_prompter.h"

namespace platform {

// Records the steps of one batch in the prompter's run of that batch.
class ScriptedPrompter::Progress : public BatchProgress {
public:
    // Keeps the run's index, not a reference to the run: a later batchProgress() can make
    // progressRuns_ grow and move its elements. The prompter must outlive this object.
    Progress(ScriptedPrompter& prompter, std::size_t run) : prompter_(prompter), run_(run) {}

    bool advance(int done, const QString& next) override
    {
        // Recorded before the answer is worked out, so the step that stops a batch is in the list
        // too.
        prompter_.progressRuns_[run_].steps.push_back({done, next});
        // An empty stopAt_ differs from every number, so the batch goes on. With stopAt_ at 2,
        // steps 0 and 1 give true and step 2 gives false.
        return done != prompter_.stopAt_;
    }

    void hide() override { ++prompter_.progressRuns_[run_].hides; }

private:
    ScriptedPrompter& prompter_;
    std::size_t run_;
};

ScriptedPrompter::ScriptedPrompter(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {}

int ScriptedPrompter::messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    // Recorded first, so a box that finds no answer left still shows up in messageBoxes().
    messageBoxes_.push_back({owner, text, caption, flags});
    if (answers_.empty())
        return (flags & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    // The answer is returned as given, without a check that the box has such a button.
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedPrompter::answerFontDialogs(std::vector<std::optional<QFont>> answers)
{
    // Appends, so answers from an earlier call that are still unused come first.
    fontAnswers_.insert(fontAnswers_.end(), answers.begin(), answers.end());
}

bool ScriptedPrompter::chooseFont(QWidget* owner, QFont& font)
{
    // Copies the font before it is overwritten below, so the record keeps the one the dialog
    // opened on.
    fontDialogs_.push_back({owner, font});
    if (fontAnswers_.empty())
        return false;
    const std::optional<QFont> answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    // A nullopt has used up its place in the list by now, and `font` stays as it was.
    if (!answer)
        return false;
    font = *answer;
    return true;
}

void ScriptedPrompter::answerSaveDialogs(std::vector<QString> paths)
{
    saveAnswers_.insert(saveAnswers_.end(), paths.begin(), paths.end());
}

QString ScriptedPrompter::saveFileName(QWidget* owner, const SaveDialogRequest& request)
{
    saveDialogs_.push_back({owner, request});
    if (saveAnswers_.empty())
        return {};
    const QString answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

bool ScriptedPrompter::printDialog(QWidget* owner, QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options)
{
    // Keeps the printer's address, not a copy: the record's pointer is good only while the
    // caller's printer lives.
    printDialogs_.push_back({owner, &printer, options});
    // Calling an empty std::function would throw, hence the test first. The choice is not used up:
    // it answers every later dialog until replaced.
    return printChoice_ && printChoice_(printer);
}

bool ScriptedPrompter::printerSetup(QWidget* owner, QPrinter& printer)
{
    printerSetups_.push_back({owner, &printer});
    return setupChoice_ && setupChoice_(printer);
}

std::unique_ptr<BatchProgress> ScriptedPrompter::batchProgress(QWidget* owner, int total)
{
    progressRuns_.push_back({owner, total, {}});
    // The index is that of the run just added, so the push_back must come first.
    return std::make_unique<Progress>(*this, progressRuns_.size() - 1);
}

}  // namespace platform
