// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The find bar under a window's text: a field for the term, buttons for the
// next and the previous match, a check box to match the case, a line for
// notes (going round the end, nothing found) and the count of matches.
//
// Ctrl+F opens it (or, open, selects its term again), F3 and Shift+F3 go
// to the next and the previous match from anywhere in the window, Enter and
// Shift+Enter do so in the field, and Escape closes the bar. The window adds
// these keys with commands(); keys typed in the bar go no further than the
// bar, so that none of them is taken for a command of the window.
//
// The matches are counted while the bar is open, a few milliseconds at a
// time from the event loop, so that a long text is counted without holding
// up the window.

#include "mainwindow/text_finder.h"
#include "mainwindow/text_search.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class FindTarget;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class FindBar : public QWidget {
    Q_OBJECT
public:
    // How long one turn of counting may take, and how much of the text a
    // step of it looks through.
    static constexpr int kCountTurnMs = 10;
    static constexpr std::uint64_t kCountStep = 1 << 20;

    explicit FindBar(QWidget* parent = nullptr);
    ~FindBar() override;

    // The text searched; nothing found in the one before holds any more.
    void setTarget(FindTarget* target);
    // Ctrl+F, F3 and Shift+F3, for the window to add.
    QList<QAction*> commands() const;

    void open();
    void findNext();
    void findPrevious();
    // Closes the bar and gives the focus back to the text.
    void closeBar();

    // What the bar says: a note, and the count of matches.
    QString note() const;
    QString countText() const;
    // True while the matches are still being counted.
    bool counting() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void createCommands();
    void find(bool forward);
    void termChanged();
    void textReplaced();
    void selectedLater();
    // Counts the matches afresh, noting the number of the one that starts
    // at `mark`.
    void recount(std::optional<std::uint64_t> mark);
    void countForOneTurn();
    void showCount();
    void say(const QString& note);
    // The number of the match just found by going one match on (or back)
    // from the one shown before, when the count says so without counting.
    std::optional<std::size_t> numberAfterStep(const FindResult& found, bool forward) const;

    QLineEdit* field_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QToolButton* close_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* count_ = nullptr;
    QAction* openCommand_ = nullptr;
    QAction* nextCommand_ = nullptr;
    QAction* previousCommand_ = nullptr;

    QPointer<FindTarget> target_;
    TextSearch search_;
    std::optional<TextMatch> shown_;  // the match last selected
    std::optional<std::size_t> shownNumber_;
    std::unique_ptr<MatchCount> matches_;
    QTimer countTurns_;
    QString noteBeforeWait_;  // said again once a match waited for is shown
};
