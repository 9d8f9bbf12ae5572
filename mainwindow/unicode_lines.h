#pragma once
// The lines of a text already in Unicode (an editor's plain text): "\n"
// ends a line, and what follows the last one is one more line, empty or
// not. An empty text has no lines.

#include "mainwindow/shown_lines.h"

#include <vector>

class UnicodeLines final : public ShownLines {
public:
    explicit UnicodeLines(QString text);

    bool findMore(std::size_t budget) override;
    bool complete() const override { return complete_; }
    std::size_t lineCount() const override { return starts_.size() - 1; }
    QString line(std::size_t index) const override;
    bool continuesLine(std::size_t index) const override { return continues_[index]; }
    std::size_t longestLine() const override { return longest_; }

private:
    // A line ends (its "\n" included, if any) before `at`; `contentEnd` is
    // where its characters end.
    void startLine(qsizetype at, qsizetype contentEnd);
    // Cuts the line being looked at into pieces while more than a piece of
    // it, up to `known`, holds no "\n".
    void cutLongLine(qsizetype known);

    QString text_;
    // Where each line found starts, then where the next one does (or, once
    // complete, the end of the text).
    std::vector<qsizetype> starts_{0};
    std::vector<bool> continues_{false};  // for each start: a piece of the line before
    qsizetype taken_ = 0;
    bool complete_ = false;
    std::size_t longest_ = 0;
};
