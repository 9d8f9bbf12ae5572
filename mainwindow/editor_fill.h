// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Fills a QPlainTextEdit with a text of any length without holding up the
// window. A text that fits in the first piece is set at once with
// setPlainText, as any text used to be. A longer one shows its first piece
// at once and gets the rest appended in pieces from the event loop, a few
// milliseconds at a time.
//
// While the rest is on its way the editor is read-only, keeps no undo
// history and counts as unmodified, so what it holds is always a beginning
// of the text and nothing the user did. A key press that would edit the
// text or select all of it completes the text first; so does anyone who
// needs the whole of it (printing, copying, edit mode), by calling finish().
// At the end the editor's read-only state and undo history are as they were.
// Text set or cleared by anyone else meanwhile ends the fill where it is.
//
// A QPlainTextEdit lays out a line whole, at once, whenever it is put in,
// shown or edited, and keeps the layout: about 1 µs and 50 bytes for each
// character. A fill may be told to refuse texts with a line longer than
// some length: the editor is then left empty and longLineRefused() sent,
// so that the text can be shown another way.

#include "mainwindow/text_pieces.h"

#include <QObject>
#include <QTimer>

class QPlainTextEdit;

class EditorFill : public QObject {
    Q_OBJECT
public:
    // A text up to this many bytes (characters) goes in at once.
    static constexpr std::size_t kFirstPiece = 256 * 1024;
    // The size of each later piece, and how long one turn of the event
    // loop may append pieces.
    static constexpr std::size_t kLaterPiece = 128 * 1024;
    static constexpr int kTurnMs = 15;
    // The longest line (in characters) put into a read-only editor, where
    // it is shown but never changed: laying it out takes a few tens of
    // milliseconds.
    static constexpr qsizetype kLongestLine = 32 * 1024;
    // The longest line put into a writable editor, which lays it out again
    // at each change: about 0.1 s and 10 MiB of layout.
    static constexpr qsizetype kLongestEditableLine = 128 * 1024;
    // Any line is taken.
    static constexpr qsizetype kAnyLine = -1;

    explicit EditorFill(QPlainTextEdit& editor);
    ~EditorFill() override;

    // Replaces the editor's text by the text of `pieces`. A text with a line
    // longer than `longestLine` characters (unless kAnyLine) empties the
    // editor instead, when that line comes.
    void start(TextPieces pieces, qsizetype longestLine = kAnyLine);
    // Appends whatever is still to come, now.
    void finish();
    // Leaves the rest out; the editor keeps what it has.
    void stop();
    // True while part of the text is still to come.
    bool filling() const { return static_cast<bool>(pieces_); }

signals:
    // The whole text is in the editor (not sent by stop()).
    void finished();
    // The text had a line longer than the fill takes and the fill refused
    // it: the editor is empty and the fill over.
    void longLineRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendForOneTurn();
    // Appends one piece; false when there was none left, or when the piece
    // was refused (and the fill is over).
    bool appendPiece();
    bool refused(const QString& piece) const;
    void refuse();
    void end();
    // Sets the first piece, or appends a later one.
    void put(const QString& piece, bool first);

    QPlainTextEdit& editor_;
    TextPieces pieces_;
    QTimer turns_;
    qsizetype longestLine_ = kAnyLine;
    bool wasReadOnly_ = false;
    bool hadUndo_ = true;
    bool changing_ = false;  // the change to the text is this fill's own
};
