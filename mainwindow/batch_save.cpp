/*
 * Steps through the selected entries, leaving decoding and writing to callbacks, and sums up the
 * run for a closing message. File numbers come from an entry's place in the whole list, not from
 * the loop index, so a name does not depend on what else is selected. The report's flags decide
 * which closing text is built, if any.
 */
#include "mainwindow/batch_save.h"

#include "platform/prompter.h"

namespace {

// Skipped entries named one by one in the end message; more are counted.
constexpr std::size_t kListedSkipped = 10;

}  // namespace

// Position 36 gives "0037" and position 12344 gives "12345", since the width is only a minimum.
QString batchNumber(int position) { return QStringLiteral("%1").arg(position + 1, 4, 10, QLatin1Char('0')); }

QString batchOutputPath(const QString& prefix, int position)
{
    return prefix + batchNumber(position) + QStringLiteral(".txt");
}

BatchReport runBatchSave(const std::vector<BatchEntry>& entries, const QString& prefix, const BatchSteps& steps,
                         platform::BatchProgress* progress)
{
    BatchReport report;
    report.total = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BatchEntry& entry = entries[i];
        // Asked before decoding, so cancelling never leaves an entry decoded but unwritten; `i`
        // counts the entries already dealt with, skipped ones included.
        if (progress && !progress->advance(static_cast<int>(i), entry.name)) {
            report.cancelled = true;
            break;
        }
        const BatchDecoding decoding = steps.decode(entry);
        if (decoding == BatchDecoding::Vanished) {
            report.skipped.push_back(entry);
            continue;
        }
        // After a failed decode the short circuit keeps write from being called.
        if (decoding == BatchDecoding::Failed || !steps.write(batchOutputPath(prefix, entry.position))) {
            report.stopped = true;
            break;
        }
        ++report.written;
    }
    // Reached after a cancel or failure too, not just a full run.
    if (progress)
        progress->advance(report.total, QString());
    return report;
}

QString batchEndMessage(const BatchReport& report)
{
    if (report.stopped)
        return {};
    QString message = report.cancelled
                          ? QStringLiteral("変換を中止しました。(%1 件中 %2 件を保存しました)").arg(report.total).arg(report.written)
                          : QStringLiteral("全ての変換が終わりました。");
    if (report.skipped.empty())
        return message;
    message += QStringLiteral("\r\n\r\nファイルが見つからないため、次の番号は保存しませんでした (%1 件):")
                   .arg(report.skipped.size());
    for (std::size_t i = 0; i < report.skipped.size() && i < kListedSkipped; ++i)
        message += QStringLiteral("\r\n%1  %2").arg(batchNumber(report.skipped[i].position), report.skipped[i].name);
    // With 12 skipped entries, ten are named and this line counts the other 2.
    if (report.skipped.size() > kListedSkipped)
        message += QStringLiteral("\r\nほか %1 件").arg(report.skipped.size() - kListedSkipped);
    return message;
}
