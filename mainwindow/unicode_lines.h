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
    std::size_t longestLine() const override { return longest_; }

private:
    void startLine(qsizetype at);

    QString text_;
    // Where each line found starts, then where the next one does (or, once
    // complete, the end of the text).
    std::vector<qsizetype> starts_{0};
    qsizetype taken_ = 0;
    bool complete_ = false;
    std::size_t longest_ = 0;
};
