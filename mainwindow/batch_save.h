// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The run of a batch save (AutoSave), apart from the window: the selected
// entries of the file list, in list order, each decoded and written to the
// name prefix followed by its number and ".txt". The number is the entry's
// position in the whole list counted from 1, at least four digits
// (0001, 0037, 12345), so entries left out leave gaps.
//
// An entry whose file has gone, or cannot be read, is skipped: nothing is
// written under its number, and the message at the end names it (with the
// reason, for a file that cannot be read) and says how many files were
// written. An entry that cannot be decoded or written stops the batch (its
// failure has been shown). The progress display may stop the batch between
// two entries.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace platform {
class BatchProgress;
}

struct BatchEntry {
    int position = 0;  // in the whole list, from 0
    QString name;      // as the list shows it
};

// "0001" for position 0: position + 1 with at least four digits.
QString batchNumber(int position);
// The output file of the entry at `position`: prefix, number, ".txt".
QString batchOutputPath(const QString& prefix, int position);

enum class BatchDecoding {
    Decoded,     // the entry's text is ready to be written
    Vanished,    // the entry's file is not there (any more): skip it
    Unreadable,  // the entry's file is there but cannot be read: skip it
    Failed,      // decoding stopped with an error that has been shown: stop
};

struct BatchDecodingResult {
    BatchDecodingResult(BatchDecoding what, QString why = {}) : decoding(what), reason(std::move(why)) {}
    BatchDecoding decoding;
    QString reason;  // why an Unreadable entry cannot be read
};

// An entry skipped because its file cannot be read, and the reason.
struct UnreadableEntry {
    BatchEntry entry;
    QString reason;
};

struct BatchSteps {
    std::function<BatchDecodingResult(const BatchEntry&)> decode;
    // Writes the decoded text to `path`; false when it could not (the
    // failure has been shown).
    std::function<bool(const QString& path)> write;
};

struct BatchReport {
    int total = 0;    // selected entries
    int written = 0;  // files written
    std::vector<BatchEntry> skipped;  // their files were not there
    std::vector<UnreadableEntry> unreadable;
    bool cancelled = false;  // the user stopped the batch between entries
    bool stopped = false;    // an entry failed; nothing more is to be shown
};

// `progress` may be null.
BatchReport runBatchSave(const std::vector<BatchEntry>& entries, const QString& prefix, const BatchSteps& steps,
                         platform::BatchProgress* progress);

// What the message box at the end says; empty after a failure (stopped).
QString batchEndMessage(const BatchReport& report);
