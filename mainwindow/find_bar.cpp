// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/find_bar.h"

#include "mainwindow/find_target.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// Searches the target's text for the typed term, selects the match found and counts the matches in
// short turns of the event loop. A new term, case setting or text drops the match shown and starts
// the count again. Each step of a search takes the text and the selection from the target, looks
// from there, and then either derives the match's number from the last one or has it counted. The
// match shown, its number and the count describe the same term and text, so they are reset
// together.
const char* const kWrappedToStart = "末尾まで検索しました。先頭から続けます。";
const char* const kWrappedToEnd = "先頭まで検索しました。末尾から続けます。";
const char* const kNotFound = "見つかりませんでした。";
const char* const kWaiting = "一致した箇所を読み込んでいます…";

template <class Widget>
Widget* named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& accessibleName, const QString& hint)
{
    auto* button = named(new QToolButton(parent), name, accessibleName);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    return button;
}

// The size is in UTF-16 units, not characters: a character outside the basic plane takes two, so
// one such character gives a string of length 2.
std::u16string utf16Of(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("検索"));
    createControls();
    createCommands();
    // An interval of zero fires once the event loop has dealt with its waiting events, so keys and
    // painting get their turn between two turns of counting.
    countTurns_.setInterval(0);
    connect(&countTurns_, &QTimer::timeout, this, &FindBar::countForOneTurn);
    hide();
}

FindBar::~FindBar() = default;

// The term, the buttons, the check box and the close button on the first
// row; the note and the count under them.
void FindBar::createControls()
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 2, 2);
    rows->setSpacing(0);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(4);
    auto* results = new QHBoxLayout;
    results->setSpacing(8);
    rows->addLayout(controls);
    rows->addLayout(results);

    auto* label = named(new QLabel(QStringLiteral("検索:"), this), "FindLabel", QStringLiteral("検索:"));
    field_ = named(new QLineEdit(this), "FindField", QStringLiteral("検索する文字列"));
    field_->setClearButtonEnabled(true);
    // The filter sees Enter and Escape before the field does.
    field_->installEventFilter(this);
    label->setBuddy(field_);
    connect(field_, &QLineEdit::textChanged, this, &FindBar::termChanged);

    previous_ = toolButton(this, "FindPrevious", QStringLiteral("前を検索"), QStringLiteral("前を検索 (Shift+F3)"));
    previous_->setArrowType(Qt::UpArrow);
    connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
    next_ = toolButton(this, "FindNext", QStringLiteral("次を検索"), QStringLiteral("次を検索 (F3)"));
    next_->setArrowType(Qt::DownArrow);
    connect(next_, &QToolButton::clicked, this, &FindBar::findNext);

    matchCase_ = named(new QCheckBox(QStringLiteral("大文字と小文字を区別"), this), "FindMatchCase",
                       QStringLiteral("大文字と小文字を区別"));
    connect(matchCase_, &QCheckBox::toggled, this, &FindBar::termChanged);

    close_ = toolButton(this, "FindClose", QStringLiteral("検索バーを閉じる"), QStringLiteral("閉じる (Esc)"));
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(close_, &QToolButton::clicked, this, &FindBar::closeBar);

    note_ = named(new QLabel(this), "FindNote", QStringLiteral("検索の結果"));
    // With its width hint ignored, a long note is cut off rather than forcing the window wider.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    count_ = named(new QLabel(this), "FindCount", QStringLiteral("一致した数"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    controls->addWidget(label);
    controls->addWidget(field_, 1);
    controls->addWidget(previous_);
    controls->addWidget(next_);
    controls->addWidget(matchCase_);
    controls->addWidget(close_);
    results->addWidget(note_, 1);
    results->addWidget(count_);
}

void FindBar::createCommands()
{
    openCommand_ = new QAction(QStringLiteral("検索"), this);
    openCommand_->setObjectName(QStringLiteral("FindCommand"));
    openCommand_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(openCommand_, &QAction::triggered, this, &FindBar::open);

    nextCommand_ = new QAction(QStringLiteral("次を検索"), this);
    nextCommand_->setObjectName(QStringLiteral("FindNextCommand"));
    nextCommand_->setShortcut(QKeySequence(Qt::Key_F3));
    connect(nextCommand_, &QAction::triggered, this, &FindBar::findNext);

    previousCommand_ = new QAction(QStringLiteral("前を検索"), this);
    previousCommand_->setObjectName(QStringLiteral("FindPreviousCommand"));
    previousCommand_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previousCommand_, &QAction::triggered, this, &FindBar::findPrevious);
}

QList<QAction*> FindBar::commands() const { return {openCommand_, nextCommand_, previousCommand_}; }

void FindBar::setTarget(FindTarget* target)
{
    if (target == target_)
        return;
    // Without this, the earlier target could still reset the match and count that belong to the
    // new one.
    if (target_)
        disconnect(target_, nullptr, this, nullptr);
    target_ = target;
    if (target_) {
        connect(target_, &FindTarget::textReplaced, this, &FindBar::textReplaced);
        connect(target_, &FindTarget::selectedLater, this, &FindBar::selectedLater);
    }
    textReplaced();
}

// ---- Opening and closing ----

void FindBar::open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    if (!field_->text().isEmpty() && !matches_)
        recount(shown_ ? std::optional(shown_->start) : std::nullopt);
}

void FindBar::closeBar()
{
    hide();
    say(QString());
    if (target_ && target_->widget()->isVisible())
        target_->widget()->setFocus(Qt::OtherFocusReason);
}

void FindBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A count begun or broken off while the bar was hidden has no timer running; it goes on from
    // here.
    if (matches_ && !matches_->complete())
        countTurns_.start();
}

void FindBar::hideEvent(QHideEvent* event)
{
    // Only the timer stops. The count keeps what it has reached, so opening the bar again need not
    // start over.
    countTurns_.stop();
    QWidget::hideEvent(event);
}

// ---- Keys ----

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            closeBar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A key that a control of the bar did not use stops here.
void FindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        closeBar();
    event->accept();
}

// ---- Finding ----

void FindBar::findNext() { find(true); }
void FindBar::findPrevious() { find(false); }

// Going on from the match shown (or waited for) tells its number from the
// one before; from anywhere else the matches are counted up to it.
void FindBar::find(bool forward)
{
    if (field_->text().isEmpty() || !target_) {
        open();
        return;
    }
    show();
    // The text is asked for before the match shown is read: the target may notice here that its
    // text has changed and send textReplaced(), which clears that match and any wait.
    ShownLines* text = target_->text();
    if (!text) {
        say(QString::fromUtf8(kNotFound));
        return;
    }
    const bool waiting = !noteBeforeWait_.isNull();
    // While a match is waited for, the editor still has its old selection, so the search goes on
    // from the awaited match; otherwise pressing F3 again would find the same one.
    const TextMatch selected = waiting && shown_ ? *shown_ : target_->selection();
    const bool fromShown = shown_ && *shown_ == selected;
    // Starting at the far edge of the selection keeps the same match from being found again: with
    // 10 to 13 selected, forward starts at 13 and backward at 10.
    const FindResult found =
        forward ? ::findNext(*text, search_, selected.end) : ::findPrevious(*text, search_, selected.start);
    noteBeforeWait_ = QString();
    if (!found.match) {
        shown_.reset();
        shownNumber_.reset();
        say(QString::fromUtf8(kNotFound));
        showCount();
        return;
    }
    // The number is worked out while shownNumber_ still holds that of the match before. If the
    // user has moved the selection, that number says nothing about the new match.
    shownNumber_ = fromShown ? numberAfterStep(found, forward) : std::nullopt;
    shown_ = found.match;
    // The new match's start becomes the mark, so that the count can give its number when it is
    // complete.
    if (!shownNumber_)
        recount(shown_->start);
    const QString note = found.wrapped ? QString::fromUtf8(forward ? kWrappedToStart : kWrappedToEnd) : QString();
    say(note);
    if (!target_->select(*found.match)) {
        // A null string means that nothing is waited for, so a wait without a note is kept as an
        // empty string that is not null.
        noteBeforeWait_ = note.isNull() ? QStringLiteral("") : note;
        say(QString::fromUtf8(kWaiting));
    }
    showCount();
}

// Needs a complete count and a known number. Of 5 matches, going forward from 3 gives 4; wrapping
// gives 1 going forward and 5 going back.
std::optional<std::size_t> FindBar::numberAfterStep(const FindResult& found, bool forward) const
{
    if (!matches_ || !matches_->complete() || !shownNumber_)
        return std::nullopt;
    const std::size_t total = matches_->total();
    const std::size_t number = *shownNumber_;
    if (found.wrapped)
        return forward ? 1 : total;
    if (forward && number < total)
        return number + 1;
    if (!forward && number > 1)
        return number - 1;
    // A step past either end without wrapping does not fit the count, so no number is given and
    // find() counts again.
    return std::nullopt;
}

void FindBar::selectedLater()
{
    // The wait may have ended through a new term or text; the note shown now then stays.
    if (noteBeforeWait_.isNull())
        return;
    say(noteBeforeWait_);
    noteBeforeWait_ = QString();
}

void FindBar::termChanged()
{
    // The search is replaced first because recount() builds the new count from it.
    search_ = TextSearch(SearchTerm{utf16Of(field_->text()), matchCase_->isChecked()});
    shown_.reset();
    shownNumber_.reset();
    noteBeforeWait_ = QString();
    say(QString());
    if (field_->text().isEmpty()) {
        matches_.reset();
        countTurns_.stop();
    } else {
        recount(std::nullopt);
    }
    showCount();
}

void FindBar::textReplaced()
{
    shown_.reset();
    shownNumber_.reset();
    noteBeforeWait_ = QString();
    say(QString());
    // The count's progress belongs to the old text and cannot be carried on in the new one.
    matches_.reset();
    countTurns_.stop();
    if (!field_->text().isEmpty())
        recount(std::nullopt);
    showCount();
}

// ---- Counting ----

void FindBar::recount(std::optional<std::uint64_t> mark)
{
    matches_ = std::make_unique<MatchCount>(search_, mark);
    // A hidden bar only prepares the count; showEvent() starts the timer.
    if (isVisible())
        countTurns_.start();
}

void FindBar::countForOneTurn()
{
    ShownLines* text = target_ ? target_->text() : nullptr;  // may count afresh
    if (!text || !matches_) {
        countTurns_.stop();
        showCount();
        return;
    }
    // Taken only after text() has returned, since textReplaced() may have put another count in
    // matches_ and would leave an earlier reference dangling.
    MatchCount& counting = *matches_;
    QElapsedTimer turn;
    turn.start();
    // The time is checked after a step, so each turn does at least one, and may run past its limit
    // by the length of the last.
    while (counting.step(*text, kCountStep) && turn.elapsed() < kCountTurnMs) {
    }
    if (counting.complete()) {
        countTurns_.stop();
        // The count was marked with the start of the match shown, so its number can be filled in
        // now.
        if (shown_ && !shownNumber_)
            shownNumber_ = counting.numberAtMark();
    }
    showCount();
}

bool FindBar::counting() const { return matches_ && !matches_->complete(); }

void FindBar::showCount()
{
    if (field_->text().isEmpty() || !matches_) {
        count_->clear();
        return;
    }
    const auto total = static_cast<qulonglong>(matches_->total());
    // With 12 matches so far this reads "12 件…" during the count, then "3 / 12 件" if the third is
    // shown, or "12 件" if no number is known.
    if (!matches_->complete())
        count_->setText(QStringLiteral("%1 件…").arg(total));
    else if (shownNumber_)
        count_->setText(QStringLiteral("%1 / %2 件").arg(static_cast<qulonglong>(*shownNumber_)).arg(total));
    else
        count_->setText(QStringLiteral("%1 件").arg(total));
}

void FindBar::say(const QString& note) { note_->setText(note); }

QString FindBar::note() const { return note_->text(); }
QString FindBar::countText() const { return count_->text(); }
