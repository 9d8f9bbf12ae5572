// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The editor's text as the find bar searches it. While the editor holds the
// decoded text as it was decoded (unmodified; perhaps still being filled in,
// see editor_fill.h) its Shift JIS bytes are searched, so that the whole
// text is searched at the speed of its bytes, whatever part of it the
// editor has taken yet; an edited text is searched as the editor holds it.
//
// A match in a part that the editor has not taken yet is selected as soon
// as the fill has put it in.

#include "mainwindow/find_target.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class DecodedText;
class QPlainTextEdit;

class EditorFindTarget : public FindTarget {
    Q_OBJECT
public:
    // `decoded` gives the decoded text the editor was last filled from;
    // `filling` says whether part of it is still to come.
    EditorFindTarget(QPlainTextEdit& editor, std::function<std::shared_ptr<const DecodedText>()> decoded,
                     std::function<bool()> filling);
    ~EditorFindTarget() override;

    ShownLines* text() override;
    TextMatch selection() override;
    bool select(TextMatch match) override;
    QWidget* widget() override;

private:
    // What the text to search is made from: the decoded text, or the
    // editor's own text at one revision of it.
    struct Source {
        const DecodedText* decoded = nullptr;
        int revision = -1;

        bool operator==(const Source&) const = default;
    };
    Source currentSource() const;
    // Sends textReplaced() when the text to search is no longer that of
    // the editor.
    void checkSource();
    std::uint64_t offsetOfPosition(int position);
    // Where `offset` is in the editor; nothing while the editor has not
    // taken its line yet.
    std::optional<int> positionOfOffset(std::uint64_t offset);
    void selectPending();
    void selectPositions(int start, int end);

    QPlainTextEdit& editor_;
    std::function<std::shared_ptr<const DecodedText>()> decoded_;
    std::function<bool()> filling_;
    Source source_;
    std::shared_ptr<const DecodedText> searched_;  // the decoded text lines_ reads
    std::unique_ptr<ShownLines> lines_;
    std::optional<TextMatch> pending_;
    QTimer pendingWatch_;
};
