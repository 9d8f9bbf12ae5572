// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The batch save apart from the window: numbers, the order of the steps,
// skipped, failing and cancelled entries, and the message at the end.

#include "mainwindow/batch_save.h"
#include "platform/prompter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Numbers are the position from 0 plus one, padded with zeros to four digits. Four is a minimum
// and not a limit: position 9999 gives "10000" with nothing cut off.
TEST(BatchNumber, AtLeastFourDigits)
{
    EXPECT_EQ(batchNumber(0), "0001");
    EXPECT_EQ(batchNumber(36), "0037");
    EXPECT_EQ(batchNumber(9998), "9999");
    EXPECT_EQ(batchNumber(9999), "10000");
    EXPECT_EQ(batchNumber(12344), "12345");
    // The number is joined to the given path as it stands, with no separator. A path ending in a
    // slash therefore gives a file named by its number alone.
    EXPECT_EQ(batchOutputPath("/in/Dec", 2), "/in/Dec0003.txt");
    EXPECT_EQ(batchOutputPath("/in/", 0), "/in/0001.txt");
}

// Steps that record what they are asked; entries named in `vanished` are
// gone, in `unreadable` cannot be read (for the reason given), in
// `undecodable` fail to decode, and writes to `unwritable` fail.
struct RecordingSteps {
    // All of these start empty, which makes every step succeed. A test names just the entries or
    // paths that are to go wrong.
    std::set<QString> vanished, undecodable, unwritable;
    std::map<QString, QString> unreadable;
    std::vector<QString> decoded, written;

    // The steps capture this object by pointer, so it must outlive the run. They look the names up
    // when called, so what a test puts into the sets before the run counts.
    BatchSteps steps()
    {
        BatchSteps s;
        s.decode = [this](const BatchEntry& entry) {
            if (vanished.count(entry.name))
                return BatchDecodingResult(BatchDecoding::Vanished);
            if (unreadable.count(entry.name))
                return BatchDecodingResult(BatchDecoding::Unreadable, unreadable.at(entry.name));
            // Recorded before the result is chosen, so an entry that fails to decode is in the
            // list, while vanished and unreadable ones are not.
            decoded.push_back(entry.name);
            return BatchDecodingResult(undecodable.count(entry.name) ? BatchDecoding::Failed : BatchDecoding::Decoded);
        };
        s.write = [this](const QString& path) {
            // Lists attempts, including those that fail. BatchReport::written counts the
            // successes, and the two can differ.
            written.push_back(path);
            return !unwritable.count(path);
        };
        return s;
    }
};

class RecordingProgress : public platform::BatchProgress {
public:
    // No count of finished entries is negative, so -1 means that the run is not cancelled.
    int cancelAt = -1;
    std::vector<std::pair<int, QString>> steps;
    bool advance(int done, const QString& next) override
    {
        // The call is recorded even when it answers false, which is the request to cancel.
        steps.emplace_back(done, next);
        return done != cancelAt;
    }
};

// The positions have gaps on purpose, so that a number taken from the place in this list would
// differ: "c" is second here but gets 0003 from its position 2.
const std::vector<BatchEntry> kEntries = {{0, "a"}, {2, "c"}, {3, "d"}, {9999, "z"}};

TEST(RunBatchSave, EachEntryInTurnUnderItsPositionsNumber)
{
    RecordingSteps r;
    RecordingProgress progress;
    const BatchReport report = runBatchSave(kEntries, "/f/Dec", r.steps(), &progress);
    EXPECT_EQ(r.decoded, (std::vector<QString>{"a", "c", "d", "z"}));
    EXPECT_EQ(r.written,
              (std::vector<QString>{"/f/Dec0001.txt", "/f/Dec0003.txt", "/f/Dec0004.txt", "/f/Dec10000.txt"}));
    EXPECT_EQ(report.total, 4);
    EXPECT_EQ(report.written, 4);
    EXPECT_FALSE(report.cancelled);
    EXPECT_FALSE(report.stopped);
    EXPECT_TRUE(report.skipped.empty());
    // One call comes before each entry, with the count finished so far and the name of the next. A
    // last call with the full count and an empty name ends the display, so four entries make five
    // calls.
    const std::vector<std::pair<int, QString>> expected = {{0, "a"}, {1, "c"}, {2, "d"}, {3, "z"}, {4, ""}};
    EXPECT_EQ(progress.steps, expected);
    EXPECT_EQ(batchEndMessage(report), "全ての変換が終わりました。");
}

// An empty batch is a normal end and not an error. It also shows that the progress display may be
// null.
TEST(RunBatchSave, NoEntriesStillFinish)
{
    RecordingSteps r;
    const BatchReport report = runBatchSave({}, "/f/Dec", r.steps(), nullptr);
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(batchEndMessage(report), "全ての変換が終わりました。");
}

TEST(RunBatchSave, VanishedEntriesAreSkippedAndNamed)
{
    RecordingSteps r;
    r.vanished = {"c", "z"};
    const BatchReport report = runBatchSave(kEntries, "/f/Dec", r.steps(), nullptr);
    EXPECT_EQ(r.written, (std::vector<QString>{"/f/Dec0001.txt", "/f/Dec0004.txt"}));
    EXPECT_EQ(report.written, 2);
    ASSERT_EQ(report.skipped.size(), 2u);
    // The saved count is added to the message when entries were left out. Skipped entries are
    // listed under the number their file would have had, so "z" at position 9999 appears as 10000.
    EXPECT_EQ(batchEndMessage(report), "全ての変換が終わりました。(4 件中 2 件を保存しました)\r\n\r\n"
                                       "ファイルが見つからないため、次の番号は保存しませんでした (2 件):\r\n"
                                       "0003  c\r\n"
                                       "10000  z");
}

// Vanished and unreadable entries are kept in separate lists. The vanished ones are reported first
// even though "z" comes last in the batch, and the reason for an unreadable entry follows its
// name.
TEST(RunBatchSave, UnreadableEntriesAreSkippedAndNamedWithTheirReasons)
{
    RecordingSteps r;
    r.unreadable = {{"a", "Permission denied"}, {"d", "Input/output error"}};
    r.vanished = {"z"};
    const BatchReport report = runBatchSave(kEntries, "/f/Dec", r.steps(), nullptr);
    EXPECT_EQ(r.decoded, std::vector<QString>{"c"}) << "the batch goes on after an unreadable entry";
    EXPECT_EQ(r.written, std::vector<QString>{"/f/Dec0003.txt"});
    EXPECT_EQ(report.written, 1);
    EXPECT_FALSE(report.stopped);
    ASSERT_EQ(report.unreadable.size(), 2u);
    EXPECT_EQ(batchEndMessage(report), "全ての変換が終わりました。(4 件中 1 件を保存しました)\r\n\r\n"
                                       "ファイルが見つからないため、次の番号は保存しませんでした (1 件):\r\n"
                                       "10000  z\r\n\r\n"
                                       "ファイルを読めないため、次の番号は保存しませんでした (2 件):\r\n"
                                       "0001  a  Permission denied\r\n"
                                       "0004  d  Input/output error");
}

// The message names the first ten entries and counts the rest. Of 15, f0 to f9 are shown as 0001
// to 0010, f10 is not, and the last line speaks of 5 more.
TEST(RunBatchSave, ManySkippedEntriesAreCounted)
{
    std::vector<BatchEntry> entries;
    RecordingSteps r;
    for (int i = 0; i < 15; ++i) {
        entries.push_back({i, QStringLiteral("f%1").arg(i)});
        r.vanished.insert(QStringLiteral("f%1").arg(i));
    }
    const QString message = batchEndMessage(runBatchSave(entries, "Dec", r.steps(), nullptr));
    EXPECT_TRUE(message.contains("(15 件)")) << message.toStdString();
    EXPECT_TRUE(message.contains("0010  f9")) << message.toStdString();
    EXPECT_FALSE(message.contains("0011  f10")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("ほか 5 件")) << message.toStdString();
}

TEST(RunBatchSave, DecodingFailureStops)
{
    RecordingSteps r;
    r.undecodable = {"c"};
    RecordingProgress progress;
    const BatchReport report = runBatchSave(kEntries, "Dec", r.steps(), &progress);
    // "c" was tried and failed, and "d" and "z" were not tried. Unlike a vanished file, a decoding
    // failure ends the whole batch, and the end message is empty.
    EXPECT_EQ(r.decoded, (std::vector<QString>{"a", "c"}));
    EXPECT_EQ(r.written, std::vector<QString>{"Dec0001.txt"});
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(batchEndMessage(report), "");
    // The closing call gives the total of 4 although only one entry was finished, so a display
    // that waits for the full count is ended here too.
    EXPECT_EQ(progress.steps.back(), (std::pair<int, QString>{4, ""})) << "the progress display is ended";
}

TEST(RunBatchSave, WritingFailureStops)
{
    RecordingSteps r;
    r.unwritable = {"Dec0003.txt"};
    const BatchReport report = runBatchSave(kEntries, "Dec", r.steps(), nullptr);
    // "c" was decoded and failed at the writing step, so it is in this list, while the report
    // counts "a" alone as written.
    EXPECT_EQ(r.decoded, (std::vector<QString>{"a", "c"}));
    EXPECT_EQ(report.written, 1);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(batchEndMessage(report), "");
}

TEST(RunBatchSave, CancelStopsBeforeTheNextEntry)
{
    RecordingSteps r;
    r.vanished = {"a"};
    RecordingProgress progress;
    // Skipped entries count as done. "a" vanishes and "c" is saved, so the call before "d" is the
    // one with 2, and neither "d" nor "z" is handled.
    progress.cancelAt = 2;
    const BatchReport report = runBatchSave(kEntries, "Dec", r.steps(), &progress);
    EXPECT_EQ(r.written, std::vector<QString>{"Dec0003.txt"});
    EXPECT_TRUE(report.cancelled);
    // Unlike a failure, a cancelled run still reports: its own first line with the saved count,
    // then the entries skipped up to that point.
    EXPECT_EQ(batchEndMessage(report), "変換を中止しました。(4 件中 1 件を保存しました)\r\n\r\n"
                                       "ファイルが見つからないため、次の番号は保存しませんでした (1 件):\r\n"
                                       "0001  a");
}

}  // namespace
