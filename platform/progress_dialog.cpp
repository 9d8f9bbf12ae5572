// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The progress of a batch in a QProgressDialog.

#include "platform/dialog_prompter.h"

#include <QElapsedTimer>
#include <QProgressDialog>

namespace platform {
namespace {

// Shown only when the batch takes longer than this.
constexpr int kProgressDelayMs = 500;
// Once shown, the dialog (and with it the window below, which repaints its
// editor) is brought up to date at most this often: every update lets the
// pending events run, which costs more than decoding a small file.
constexpr int kProgressIntervalMs = 100;

class ProgressDialogBatch : public BatchProgress {
public:
    ProgressDialogBatch(QWidget* owner, int total)
        : dialog_(QString(), QStringLiteral("中止"), 0, total, owner), total_(total)
    {
        dialog_.setWindowTitle(QStringLiteral("Sorafumi"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(kProgressDelayMs);
        dialog_.setAutoReset(false);
    }

    bool advance(int done, const QString& next) override
    {
        const bool last = done >= total_;
        if (hidden_ && !last) {
            hidden_ = false;
            dialog_.show();
        }
        if (!last && sinceUpdate_.isValid() && sinceUpdate_.elapsed() < kProgressIntervalMs)
            return !dialog_.wasCanceled();
        sinceUpdate_.start();
        if (!last)
            dialog_.setLabelText(QStringLiteral("保存しています (%1 / %2)\n%3").arg(done + 1).arg(total_).arg(next));
        dialog_.setValue(done);
        return !dialog_.wasCanceled();
    }

    // A hidden dialog stays hidden to the end unless the batch goes on. A
    // dialog not shown yet must not show itself later either: its delay
    // would run out while the box is open and put it over the box. reset()
    // hides it and stops that delay.
    void hide() override
    {
        hidden_ = true;
        dialog_.reset();
    }

private:
    QProgressDialog dialog_;
    bool hidden_ = false;
    int total_;
    QElapsedTimer sinceUpdate_;
};

}  // namespace

std::unique_ptr<BatchProgress> DialogPrompter::batchProgress(QWidget* owner, int total)
{
    return std::make_unique<ProgressDialogBatch>(owner, total);
}

}  // namespace platform
