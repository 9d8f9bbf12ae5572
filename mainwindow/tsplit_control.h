// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The drag of one of the main window's bars. While the button is held a
// line the bar's thickness follows the pointer across the window, drawn
// over the panes it passes; the panes are neither laid out nor repainted
// meanwhile. At the release the target pane is resized once, so that the
// bar's leading edge lands where the line stood.

#include <QPoint>

#include <memory>

class QWidget;

class TSplitControl {
public:
    // `form` is the window on which the line is drawn; it outlives this object.
    explicit TSplitControl(QWidget* form);
    ~TSplitControl();
    TSplitControl(const TSplitControl&) = delete;
    TSplitControl& operator=(const TSplitControl&) = delete;

    bool IsTracking() const { return Bar != nullptr; }
    // Begins a drag of `bar` that will resize `target`: a bar wider than
    // high sets the target's height, any other bar its width.
    void StartTracking(QWidget* bar, QWidget* target);
    // Moves the line to the pointer, given in the bar's coordinates.
    void TrackTo(int x, int y);
    // Ends the drag and applies the new size to the target.
    void FinishTracking();

    // The line while a drag is under way, else null.
    QWidget* trackLine() const { return line_.get(); }

private:
    // Shows the line at TrackPos, or takes it away when it is shown.
    void DrawTrackLine();
    void applySize(int size);

    QWidget* Form;
    QWidget* Bar = nullptr;
    QWidget* Target = nullptr;
    bool Horizontal = false;
    QPoint TrackPos;
    std::unique_ptr<QWidget> line_;
};
