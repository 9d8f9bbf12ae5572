// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/batch_save.h"

#include "platform/prompter.h"

namespace {

// Skipped entries named one by one in the end message; more are counted.
constexpr std::size_t kListedSkipped = 10;

}  // namespace

// The width of 4 pads but never cuts: position 36 gives "0037", position 9999 gives "10000".
QString batchNumber(int position) { return QStringLiteral("%1").arg(position + 1, 4, 10, QLatin1Char('0')); }

QString batchOutputPath(const QString& prefix, int position)
{
    // No separator is added: the prefix "out/a" with position 36 gives "out/a0037.txt".
    return prefix + batchNumber(position) + QStringLiteral(".txt");
}

// Takes the entries one at a time, decoding and writing each before the next is begun. A run that
// is neither cancelled nor stopped ends with written, skipped and unreadable adding up to total.
BatchReport runBatchSave(const std::vector<BatchEntry>& entries, const QString& prefix, const BatchSteps& steps,
                         platform::BatchProgress* progress)
{
    BatchReport report;
    report.total = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BatchEntry& entry = entries[i];
        // Asked before the entry is decoded, with the number of entries already dealt with. On a
        // refusal this entry has not been touched and appears in none of the report's lists.
        if (progress && !progress->advance(static_cast<int>(i), entry.name)) {
            report.cancelled = true;
            break;
        }
        const BatchDecodingResult decoding = steps.decode(entry);
        if (decoding.decoding == BatchDecoding::Vanished) {
            report.skipped.push_back(entry);
            continue;
        }
        if (decoding.decoding == BatchDecoding::Unreadable) {
            report.unreadable.push_back({entry, decoding.reason});
            continue;
        }
        // The order of the test matters: after Failed the write step is not called, so no file is
        // written for an entry without text. A failed write stops the batch in the same way.
        if (decoding.decoding == BatchDecoding::Failed || !steps.write(batchOutputPath(prefix, entry.position))) {
            report.stopped = true;
            break;
        }
        ++report.written;
    }
    // Shows the full count with an empty name, however the loop ended; the answer is ignored
    // because no further entry will be taken.
    if (progress)
        progress->advance(report.total, QString());
    return report;
}

namespace {

// "(4 件中 2 件を保存しました)": how many of the selected entries were written.
QString writtenCount(const BatchReport& report)
{
    return QStringLiteral("(%1 件中 %2 件を保存しました)").arg(report.total).arg(report.written);
}

// A heading with the number of entries, then one line for each of the
// first kListedSkipped of them; more are counted.
template <class Entry, class LineOf>
QString skippedList(const QString& heading, const std::vector<Entry>& entries, LineOf lineOf)
{
    // An empty list adds nothing, not even its heading, so the caller can append both lists
    // without testing them.
    if (entries.empty())
        return {};
    QString list = QStringLiteral("\r\n\r\n") + heading + QStringLiteral(" (%1 件):").arg(entries.size());
    for (std::size_t i = 0; i < entries.size() && i < kListedSkipped; ++i)
        list += QStringLiteral("\r\n") + lineOf(entries[i]);
    // With 12 entries, ten are named and this line counts the other 2; with exactly 10 it is left
    // out.
    if (entries.size() > kListedSkipped)
        list += QStringLiteral("\r\nほか %1 件").arg(entries.size() - kListedSkipped);
    return list;
}

QString entryLine(const BatchEntry& entry)
{
    // Both values go in with a single arg call, so a "%1" inside a file name is kept as text and
    // not replaced.
    return QStringLiteral("%1  %2").arg(batchNumber(entry.position), entry.name);
}

}  // namespace

QString batchEndMessage(const BatchReport& report)
{
    // The failure has already been shown, so the empty message tells the caller to show nothing
    // more.
    if (report.stopped)
        return {};
    const bool skipped = !report.skipped.empty() || !report.unreadable.empty();
    // Cancelling takes precedence over skipping. The count appears in both cases: of 4 entries
    // with 1 vanished, it says 3 of 4 were saved. A run without gaps goes without it.
    QString message = report.cancelled ? QStringLiteral("変換を中止しました。") + writtenCount(report)
                      : skipped        ? QStringLiteral("全ての変換が終わりました。") + writtenCount(report)
                                       : QStringLiteral("全ての変換が終わりました。");
    message += skippedList(QStringLiteral("ファイルが見つからないため、次の番号は保存しませんでした"), report.skipped,
                           entryLine);
    message += skippedList(QStringLiteral("ファイルを読めないため、次の番号は保存しませんでした"), report.unreadable,
                           [](const UnreadableEntry& unreadable) {
                               return entryLine(unreadable.entry) + QStringLiteral("  ") + unreadable.reason;
                           });
    return message;
}
