// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Many files in one call: the order of the output, -O with its names, folders
// walked with masks, mbox files split, and bad inputs among good ones.

#include "cli_fixture.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace {

using namespace cli_test;

// Runs the real decoder on many inputs at once and compares its standard output, error text, exit
// status and output files with what it gives for each file alone. The fixture writes inputs into a
// folder of the test's own, alone makes the expected text with a run on a single file, and
// filesBelow lists what was written. The cases cover output order under parallel jobs, names under
// -O, masks, unreadable entries, full disks, mbox files and the progress display. Those that need
// a small tmpfs or GNU parallel are skipped where it cannot be had.
const char* const kFixtures[] = {"mail-jis.eml", "form-euc.txt", "form-sjis.txt", "plain-sjis.txt", "plain-euc.txt",
                                 "blank-lines.txt"};

class Batch : public CliFixture {
protected:
    // The text that the decoder gives for `path` alone.
    std::string alone(const std::string& path, const std::string& options = "")
    {
        // Expected texts come from the decoder itself, so these tests check that a batch changes
        // nothing, not that the decoding is right.
        const Outcome r = run(options + " " + quoted(path));
        EXPECT_EQ(r.status, 0) << path << ": " << r.err;
        return r.out;
    }
    // Every file below `folder`, by its path relative to it.
    std::set<std::string> filesBelow(const std::string& folder) const
    {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (!e.is_directory())
                names.insert(fs::relative(e.path(), folder).string());
        return names;
    }
};

TEST_F(Batch, SeveralFilesComeOutInTheirOrderWhateverTheJobs)
{
    std::string args, expected, expectedErr;
    for (int i = 0; i < 36; ++i) {
        // The 6 here and further down is the number of entries in kFixtures and has to change with
        // it.
        const std::string fixture = data(kFixtures[i % 6]);
        std::string name = "f" + std::to_string(i);
        // Holds for 3, 10, 17, 24 and 31, so five of the 36 inputs are missing. Their messages
        // must come in input order too, whichever job meets them first.
        if (i % 7 == 3) {  // a missing file among them
            args += " " + quoted(file(name));
            expectedErr += "sorafumi-decode: [" + file(name) + "] このファイルがありません。 (ファイルまたはフォルダがありません)\n";
            continue;
        }
        // The padding grows from nothing to 34 895 bytes, so that jobs differ in length and are
        // likely to finish in another order than they started.
        const std::string copy = write(name, slurp(fixture) + std::string(static_cast<std::size_t>(i) * 997, 'x'));
        args += " " + quoted(copy);
        expected += alone(copy);
    }
    // The spellings of the option are tried along with the numbers; the empty one leaves the
    // number of jobs to the program.
    for (const char* jobs : {"-j1", "-j 2", "-j5", "--jobs=16", ""}) {
        const Outcome r = run(std::string(jobs) + args);
        EXPECT_EQ(r.status, 1) << jobs;
        // Compared as a truth value, so that a failure does not print both long texts.
        EXPECT_TRUE(r.out == expected) << jobs;
        EXPECT_EQ(r.err, expectedErr) << jobs;
    }
}

TEST_F(Batch, OutputFolderKeepsNamesAndFoldersAndReplacesNothing)
{
    write("mails/2024/a.eml", slurp(data("mail-jis.eml")));
    write("mails/2024/b.txt", slurp(data("form-euc.txt")));
    write("mails/c.eml", slurp(data("plain-sjis.txt")));
    write("other/c.eml", slurp(data("form-sjis.txt")));
    const Outcome first = run("-r -O out mails other/c.eml");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(filesBelow(file("out")), (std::set<std::string>{"2024/a.eml.txt", "2024/b.txt.txt", "c.eml.txt",
                                                              "c.eml.1.txt"}))
        << "two inputs of one name: the later one is numbered";
    EXPECT_EQ(slurp(file("out/2024/a.eml.txt")), alone(file("mails/2024/a.eml")));
    EXPECT_EQ(slurp(file("out/c.eml.txt")), alone(file("mails/c.eml")));
    EXPECT_EQ(slurp(file("out/c.eml.1.txt")), alone(file("other/c.eml")));

    write("out/2024/b.txt.txt", "mine");
    const Outcome again = run("-r -O out -j 3 mails");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(slurp(file("out/2024/b.txt.txt")), "mine") << "an existing file is never replaced silently";
    EXPECT_EQ(slurp(file("out/2024/b.txt.1.txt")), alone(file("mails/2024/b.txt")));
    // Four files from the first run and three new ones: a.eml.1.txt, b.txt.1.txt and, as c.eml.txt
    // and c.eml.1.txt are both taken, c.eml.2.txt.
    EXPECT_EQ(filesBelow(file("out")).size(), 7u);

    const Outcome forced = run("-r -O out --force mails");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(slurp(file("out/2024/b.txt.txt")), alone(file("mails/2024/b.txt"))) << "--force replaces";
    // Forced outputs go back to the three unnumbered names, so the count stays the same.
    EXPECT_EQ(filesBelow(file("out")).size(), 7u);
}

// -O's folder inside the folder walked: a second run takes none of the
// first run's outputs for inputs, however the folder is named.
TEST_F(Batch, TheOutputFolderIsNotWalkedForInputs)
{
    write("in/a.eml", slurp(data("mail-jis.eml")));
    write("in/sub/b.txt", slurp(data("form-euc.txt")));
    // Three spellings of one folder. Recognised by its text alone, it would be walked under some
    // of them, and outputs such as out/a.eml.txt.txt would turn up.
    for (const char* out : {"in/out", "in/sub/../out", "in/out/"}) {
        const Outcome r = run(std::string("-r -O ") + out + " in");
        EXPECT_EQ(r.status, 0) << out << ": " << r.err;
    }
    EXPECT_EQ(filesBelow(file("in/out")), (std::set<std::string>{"a.eml.txt", "a.eml.1.txt", "a.eml.2.txt",
                                                                 "sub/b.txt.txt", "sub/b.txt.1.txt",
                                                                 "sub/b.txt.2.txt"}));
    // Here the output folder is the very folder walked; leaving it out as above would leave no
    // input at all.
    const Outcome same = run("-r -O in in");
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_TRUE(fs::exists(file("in/a.eml.txt"))) << "a folder that is its own output folder is still walked";
}

TEST_F(Batch, FoldersAreWalkedWithTheMasksOfTheWindowsFilters)
{
    for (const char* name : {"a.eml", "b.EML", "c.txt", "d.att", "e.doc", "sub/f.Txt", "sub/deeper/g.eml", "[x].eml"})
        write(std::string("in/") + name, slurp(data("form-sjis.txt")));
    fs::create_directory_symlink("..", file("in/sub/up"));  // walked, it would loop
    // The masks are tried on the file name, not on its path, so "*.eml" finds sub/deeper/g.eml.
    // Letter case and the blanks around a mask do not matter, an empty part after ';' adds
    // nothing, and no mask at all takes every file. Square brackets stand for themselves: as a
    // shell pattern "[x].*" would ask for a name starting with "x." and miss "[x].eml".
    const struct {
        const char* include;
        std::set<std::string> outputs;
    } cases[] = {
        {"", {"a.eml.txt", "b.EML.txt", "c.txt.txt", "d.att.txt", "e.doc.txt", "sub/f.Txt.txt",
              "sub/deeper/g.eml.txt", "[x].eml.txt"}},
        {"*.eml", {"a.eml.txt", "b.EML.txt", "sub/deeper/g.eml.txt", "[x].eml.txt"}},
        {" *.EML ; *.txt;", {"a.eml.txt", "b.EML.txt", "c.txt.txt", "sub/f.Txt.txt", "sub/deeper/g.eml.txt",
                             "[x].eml.txt"}},
        {"?.att", {"d.att.txt"}},
        {"[x].*", {"[x].eml.txt"}},
        {"*.*", {"a.eml.txt", "b.EML.txt", "c.txt.txt", "d.att.txt", "e.doc.txt", "sub/f.Txt.txt",
                 "sub/deeper/g.eml.txt", "[x].eml.txt"}},
    };
    for (const auto& c : cases) {
        // Outputs left from the case before would be listed again, and new ones would get numbers.
        fs::remove_all(file("out"));
        const Outcome r = run("-r --include " + quoted(c.include) + " -O out in");
        EXPECT_EQ(r.status, 0) << c.include << ": " << r.err;
        EXPECT_EQ(filesBelow(file("out")), c.outputs) << c.include;
    }
    // Without -r a folder is an error of its own, even when it is the sole input.
    const Outcome notWalked = run("-O out2 in");
    EXPECT_EQ(notWalked.status, 1);
    EXPECT_EQ(notWalked.err, "sorafumi-decode: [in] このファイルがありません。 (フォルダです)\n");
}

TEST_F(Batch, BadEntriesAreNamedAndEveryGoodFileIsDecoded)
{
    std::set<std::string> good;
    for (int i = 0; i < 300; ++i) {
        // Counting from 1000 gives all names the same width, so they sort in the order they were
        // made.
        const std::string name = "in/m" + std::to_string(1000 + i) + ".eml";
        write(name, slurp(data(kFixtures[i % 6])));
        // Drops the "in/" at the front, since outputs are named relative to the folder walked.
        good.insert(name.substr(3) + ".txt");
    }
    // The output name must carry these bytes unchanged, as the comparison of file names below is
    // by bytes.
    const std::string oddName = "in/\xFF\xFE-\x82\xA0.eml";  // not UTF-8
    write(oddName, slurp(data("mail-jis.eml")));
    good.insert(oddName.substr(3) + ".txt");
    fs::create_symlink("gone.eml", file("in/dangling.eml"));
    // Two links that point at each other: opening either one fails with the system's error for too
    // many links, which the message repeats.
    fs::create_symlink("loop-b.eml", file("in/loop-a.eml"));
    fs::create_symlink("loop-a.eml", file("in/loop-b.eml"));
    // An empty folder with a name that the mask matches. Given with -r it is walked, finds nothing
    // and is no error; given without -r below it is one.
    fs::create_directory(file("folder.eml"));
    ASSERT_EQ(::mkfifo(file("in/pipe.eml").c_str(), 0600), 0);  // opened, it would wait for ever
    fs::create_symlink("pipe.eml", file("in/to-pipe.eml"));

    const Outcome r = run("-r --include '*.eml' -O out in folder.eml");
    EXPECT_EQ(r.status, 1);
    // The messages are expected in the order of the names. The pipe is named both directly and
    // through the link to it, so the kind of file is checked behind the link.
    EXPECT_EQ(r.err,
              "sorafumi-decode: [in/dangling.eml] このファイルがありません。 (ファイルまたはフォルダがありません)\n"
              "sorafumi-decode: [in/loop-a.eml] このファイルがありません。 (Too many levels of symbolic links)\n"
              "sorafumi-decode: [in/loop-b.eml] このファイルがありません。 (Too many levels of symbolic links)\n"
              "sorafumi-decode: [in/pipe.eml] このファイルがありません。 (not a regular file)\n"
              "sorafumi-decode: [in/to-pipe.eml] このファイルがありません。 (not a regular file)\n");
    EXPECT_EQ(filesBelow(file("out")), good);
    EXPECT_EQ(slurp(file("out/" + oddName.substr(3) + ".txt")), alone(file(oddName)));

    // The bad entry stands between two good ones, to show that the run goes on after it.
    const Outcome notWalked = run("-O out3 in/m1000.eml folder.eml in/m1001.eml");
    EXPECT_EQ(notWalked.status, 1);
    EXPECT_EQ(notWalked.err, "sorafumi-decode: [folder.eml] このファイルがありません。 (フォルダです)\n");
    EXPECT_EQ(filesBelow(file("out3")), (std::set<std::string>{"m1000.eml.txt", "m1001.eml.txt"}));
}

TEST_F(Batch, AFullDiskLeavesOnlyCompleteFilesUnderTheirNames)
{
    fs::create_directory(file("small"));
    // Mounting needs root, so elsewhere the test is skipped. The size is 65 536 bytes.
    if (::mount("tmpfs", file("small").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here (needs root)";
    // The padding alone makes 320 000 bytes over the 40 inputs, far more than the disk holds. All
    // inputs have the same content, so one expected text serves for every output.
    for (int i = 0; i < 40; ++i)
        write("in/m" + std::to_string(10 + i) + ".eml", slurp(data("mail-jis.eml")) + std::string(8000, 'x'));
    const Outcome r = run("-j 3 -r -O small in");
    // The disk is listed and read before it is unmounted; the checks after that work on the copies
    // held here.
    const std::set<std::string> written = filesBelow(file("small"));
    std::string expected = alone(file("in/m10.eml"));
    bool allComplete = true;
    for (const std::string& name : written)
        allComplete = allComplete && name[0] != '.' && slurp(file("small/" + name)) == expected;
    ::umount(file("small").c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_GT(written.size(), 0u);
    EXPECT_LT(written.size(), 40u);
    EXPECT_TRUE(allComplete) << "no temporary file and no part of a text is left";
    EXPECT_NE(r.err.find("システムエラーです。 (ディスクに空きがありません)"), std::string::npos) << r.err;
    std::size_t named = 0;
    // Steps on by one after each find, so the next search starts past the beginning of the last
    // one.
    for (std::size_t at = 0; (at = r.err.find("sorafumi-decode: [in/m", at)) != std::string::npos; ++at)
        ++named;
    // Each input must be either written or named, so both counts together give the 40 inputs.
    EXPECT_EQ(named + written.size(), 40u) << "every file not written is named: " << r.err;
}

// With the private folder's disk full, several inputs to one output come
// out as with one job: a text that its spool there cannot take waits in
// memory, or, too large for that, is decoded at its turn straight into the
// output; a stream's copy goes into memory, and a stream read once waits
// for its turn.
TEST_F(Batch, AFullPrivateFolderLosesNoText)
{
    fs::create_directory(file("full"));
    if (::mount("tmpfs", file("full").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here (needs root)";
    // Made before the filler, which is as large as the whole tmpfs and leaves no room for anything
    // after it.
    fs::create_directories(file("full/Kumoden/Sorafumi"));
    fs::permissions(file("full/Kumoden/Sorafumi"), fs::perms::owner_all);  // as the program makes it
    write("full/filler", std::string(64 * 1024, 'f'));
    std::string stream = slurp(data("mail-jis.eml"));
    while (stream.size() < 6 * 1024 * 1024)  // longer than a stream is kept in memory first
        stream += "text \x1B$B$\"$$\x1B(B\r\n";
    write("stream.eml", stream);
    // A mail that ends at its Ctrl-Z, in a file so large that its text's
    // bound passes what the memory spools may hold (sparse: no room taken).
    const std::string large = write("large.eml", "Subject: \x1B$B$\"\x1B(B\r\n\x1A");
    // Lengthens the file to 200 MiB with a hole that reads as zeros, all of it behind the Ctrl-Z.
    fs::resize_file(large, 200u * 1024 * 1024);
    std::string inputs;
    for (const char* fixture : kFixtures)
        inputs += " " + quoted(data(fixture));
    // The right side is put together first, so the inputs become the six fixtures, the large file,
    // the six fixtures again and the stream: 14 in all. Texts thus wait both before and after the
    // large one.
    inputs += " large.eml" + inputs + " -";
    // Stands in front of the decoder in the pipeline, so the setting reaches the decoder and not
    // cat.
    const std::string fullFolder = "XDG_DATA_HOME=" + quoted(file("full")) + " ";
    for (const std::string options : {"", "--code jis", "--to utf-8"}) {
        SCOPED_TRACE(options);
        // The reference runs with one job and without the full folder in its environment.
        const Outcome oneJob = run(options + " -j 1" + inputs, "cat stream.eml | ");
        ASSERT_EQ(oneJob.status, 0) << oneJob.err;
        for (const std::string jobs : {"", "-j 3"}) {
            const Outcome r = run(options + " " + jobs + inputs, "cat stream.eml | " + fullFolder);
            EXPECT_EQ(r.status, 0) << jobs << ": " << r.err;
            EXPECT_TRUE(r.out == oneJob.out) << jobs << ": " << r.out.size() << " bytes, not " << oneJob.out.size();
            EXPECT_EQ(r.err, "") << jobs;
        }
        // The same inputs into a named file instead of standard output.
        const Outcome toFile = run(options + " -o out.txt" + inputs, "cat stream.eml | " + fullFolder);
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        EXPECT_TRUE(slurp(file("out.txt")) == oneJob.out) << "-o";
    }
    ::umount(file("full").c_str());
}

TEST_F(Batch, AnMboxFileIsSplitIntoItsMessages)
{
    const std::string mail = slurp(data("mail-jis.eml"));
    // Lines that began with "From " were quoted with one more '>' in the
    // mbox; one of them lies across the 256 KiB that are read at a time.
    std::string filler;
    // Adds lines of up to 99 letters until mail and filler together have 256 KiB less 3 bytes. The
    // next line, ">From here", then starts 3 bytes before the boundary: ">Fr" lies before it and
    // "om " after it, counted from the start of the message.
    while (mail.size() + filler.size() < 256 * 1024 - 3)
        filler += std::string(std::min<std::size_t>(99, 256 * 1024 - 4 - mail.size() - filler.size()), 'a') + "\n";
    ASSERT_EQ(mail.size() + filler.size(), 256u * 1024 - 3) << "the filler ends the line before the boundary";
    // The first two lines must lose one '>' each. The other two must stay as they are: in "> From
    // not" a blank follows the '>', and in ">Fromage" none follows "From".
    const std::string quotedLines = filler + ">From here\n>>From there\n> From not\n>Fromage\n";
    const std::string unquotedLines = filler + "From here\n>From there\n> From not\n>Fromage\n";
    std::string box;
    // Three messages that differ by their X-N line at the end, so that texts cannot be swapped
    // unnoticed. The second one also gets the quoted lines.
    for (int i = 1; i <= 3; ++i)
        box += "From sender@example.jp Mon Apr  1 10:00:0" + std::to_string(i) + " 2024\n" + mail +
               (i == 2 ? quotedLines : "") + "X-N: " + std::to_string(i) + "\n\n";
    write("inbox", box);
    const Outcome r = run("--mbox -O out inbox");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(filesBelow(file("out")),
              (std::set<std::string>{"inbox-000001.txt", "inbox-000002.txt", "inbox-000003.txt"}));
    // Ends in one line break where the box has two: the blank line before the next "From " line
    // belongs to the mbox form and not to the message.
    write("one.eml", mail + "X-N: 1\n");
    EXPECT_TRUE(slurp(file("out/inbox-000001.txt")) == alone(file("one.eml")));
    write("two.eml", mail + unquotedLines + "X-N: 2\n");
    EXPECT_TRUE(slurp(file("out/inbox-000002.txt")) == alone(file("two.eml"))) << "quoted From lines";

    const Outcome stream = run("--mbox -", "cat inbox | ");
    EXPECT_EQ(stream.status, 0) << stream.err;
    // From standard input to standard output the messages follow each other with nothing in
    // between.
    EXPECT_EQ(stream.out, slurp(file("out/inbox-000001.txt")) + slurp(file("out/inbox-000002.txt")) +
                              slurp(file("out/inbox-000003.txt")));

    // A file without a "From " line is refused and not decoded as one message.
    const Outcome notMbox = run("--mbox " + quoted(data("form-euc.txt")));
    EXPECT_EQ(notMbox.status, 1);
    EXPECT_EQ(notMbox.err, "sorafumi-decode: [" + data("form-euc.txt") + "] システムエラーです。 (no message in mbox form)\n");
}

// One piece of an mbox file: its "From " line and what follows it, up to
// the next piece, and whether GMime reads it as a message.
struct MboxPiece {
    std::string lines;
    // Set by hand in the cases; the test takes it as the expected result and does not work it out.
    bool parses;
};

std::string fromLine(int n) { return "From sender@example.jp Mon Apr  1 10:00:0" + std::to_string(n) + " 2024\n"; }

MboxPiece good(int n) { return {fromLine(n) + "Subject: " + std::to_string(n) + "\n\nbody " + std::to_string(n) + "\n\n", true}; }

// A piece of `size` bytes whose first header line is folded (no header).
MboxPiece unparsedOfSize(int n, std::size_t size)
{
    std::string lines = fromLine(n) + " Folded: " + std::to_string(n) + "\n\n";
    // The last line is cut so that the piece comes out at exactly `size` bytes, its line break
    // included. A `size` smaller than the header part has no effect.
    while (lines.size() < size)
        lines += std::string(std::min<std::size_t>(99, size - lines.size() - 1), 'a') + "\n";
    return {lines, false};
}

struct UnparsedMessagesCase {
    const char* name;
    std::vector<MboxPiece> pieces;
};

// The damaged pieces start with a NUL, so their length, 21, is given: taken as a plain C string
// they would be empty. For the block case a piece of 65 534 bytes leaves "Fr" of the next line in
// the first 64 KiB and "om " in the second. In the last case the first piece ends in a single line
// break, as no blank line comes before the unquoted "From ".
const UnparsedMessagesCase kUnparsedMessagesCases[] = {
    {"damaged first", {{fromLine(1) + std::string("\0Subject: 1\n\nbody 1\n\n", 21), false}, good(2), good(3)}},
    {"damaged middle", {good(1), {fromLine(2) + std::string("\0Subject: 2\n\nbody 2\n\n", 21), false}, good(3)}},
    {"damaged last", {good(1), good(2), {fromLine(3) + std::string("\0Subject: 3\n\nbody 3\n\n", 21), false}}},
    {"folded first header line", {good(1), {fromLine(2) + " Subject: 2\n\nbody 2\n\n", false}, good(3)}},
    {"two in a row", {{fromLine(1) + " Folded: 1\n\n", false}, {fromLine(2) + " Folded: 2\n\n", false}, good(3)}},
    // The next "From " line is looked for 64 KiB at a time; this one lies across the first two.
    {"next From line across a block", {good(1), unparsedOfSize(2, 64 * 1024 - 2), good(3)}},
    // An unquoted "From " line in a body opens a message of its own, whose
    // first header line is not a header.
    {"unquoted From line in a body",
     {{fromLine(1) + "Subject: 1\n\nhello\n", true}, {"From me, with love\nbye\n\n", false}, good(2), good(3)}},
};

// Takes the fixture and its helpers from Batch and adds the parameter.
class UnparsedMboxMessages : public Batch, public ::testing::WithParamInterface<UnparsedMessagesCase> {};

TEST_P(UnparsedMboxMessages, AreNamedAndTheMessagesAfterThemDecoded)
{
    const auto& pieces = GetParam().pieces;
    std::string box;
    std::vector<std::pair<std::string, std::size_t>> unparsed;  // number and line of each not parsed
    std::vector<std::string> goodTexts;  // by message number - 1; empty for one not parsed
    std::set<std::string> expectedFiles;
    std::size_t line = 1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        std::string text = pieces[i].lines.substr(pieces[i].lines.find('\n') + 1);
        // A piece that ends in a single line break, such as the one ending in "hello", keeps it.
        if (text.ends_with("\n\n"))
            text.pop_back();  // the blank line before the next "From " line
        if (pieces[i].parses) {
            goodTexts.push_back(text);
            // Numbers count the unparsed messages too, so with the second one damaged the files
            // are 000001 and 000003. The five zeros fit numbers of one digit, that is at most nine
            // pieces.
            expectedFiles.insert("inbox-00000" + number + ".txt");
        } else {
            // An empty text holds the place, so that goodTexts and pieces keep the same index.
            goodTexts.emplace_back();
            unparsed.emplace_back(number, line);
        }
        box += pieces[i].lines;
        // Added after the piece is handled, so that `line` above is still where the piece begins.
        line += static_cast<std::size_t>(std::count(pieces[i].lines.begin(), pieces[i].lines.end(), '\n'));
    }
    write("inbox", box);
    const auto expectedErr = [&](const std::string& name) {
        std::string err;
        for (const auto& [number, at] : unparsed)
            err += "sorafumi-decode: [" + name + ", message " + number +
                   "] システムエラーです。 (cannot be parsed as a message, from line " + std::to_string(at) + ")\n";
        return err;
    };
    for (const std::string options : {"", "--mime --to utf-8 "}) {
        std::string expected;
        for (std::size_t i = 0; i < goodTexts.size(); ++i) {
            // Also leaves m1.eml and so on in the folder, where the comparison with the output
            // files below reads them again.
            if (pieces[i].parses)
                expected += alone(write("m" + std::to_string(i + 1) + ".eml", goodTexts[i]), options);
        }

        const Outcome stream = run(options + "--mbox -", "cat inbox | ");
        EXPECT_EQ(stream.status, 1) << options;
        EXPECT_EQ(stream.out, expected) << options;
        EXPECT_EQ(stream.err, expectedErr("-")) << options;

        // Without this the second round would write numbered files beside those of the first.
        fs::remove_all(file("out"));
        const Outcome folder = run(options + "--mbox -O out inbox");
        EXPECT_EQ(folder.status, 1) << options;
        EXPECT_EQ(folder.err, expectedErr("inbox")) << options;
        EXPECT_EQ(filesBelow(file("out")), expectedFiles) << options;
        for (std::size_t i = 0; i < goodTexts.size(); ++i) {
            if (pieces[i].parses) {
                EXPECT_EQ(slurp(file("out/inbox-00000" + std::to_string(i + 1) + ".txt")),
                          alone(file("m" + std::to_string(i + 1) + ".eml"), options))
                    << options << " message " << i + 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnparsedMboxMessages, ::testing::ValuesIn(kUnparsedMessagesCases),
                         [](const ::testing::TestParamInfo<UnparsedMessagesCase>& test) {
                             // gtest takes letters, digits and underscores in a test name, so
                             // "damaged first" becomes "damaged_first".
                             std::string name = test.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The README's recipe for a large mbox file: GNU parallel cuts it at "From "
// lines, a block may begin in the middle of a message, and every message
// that parses still comes out, in order, as from the whole file.
TEST_F(Batch, AnMboxFileCutIntoBlocksKeepsEveryMessageThatParses)
{
    if (std::system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed";
    std::string box;
    for (int i = 0; i < 120; ++i) {
        std::string body;
        // From 1 to 13 lines, so message borders fall at changing places within the 1 KiB blocks.
        for (int k = 0; k <= i % 13; ++k)
            body += "line " + std::to_string(k) + " of message " + std::to_string(i) + "\n";
        // An unquoted "From " line, where a block may be cut just as at a real message border.
        if (i % 7 == 3)
            body += "From me, with love\nbye\n";
        // Makes some messages unparsable: a NUL before the header when the remainder by 11 is 5,
        // else a blank when the remainder by 13 is 6. The NUL is built as a string of length one,
        // because the literal would count as empty.
        const std::string header = (i % 11 == 5 ? std::string(1, '\0') : i % 13 == 6 ? " " : "") + "Subject: " +
                                   std::to_string(i) + "\n";
        box += "From sender@example.jp Mon Apr  1 10:00:00 2024\n" + header + "\n" + body + "\n";
    }
    write("inbox.mbox", box);
    const Outcome whole = run("--mime --to utf-8 --mbox inbox.mbox");
    EXPECT_EQ(whole.status, 1);
    // 119 leaves 9 by 11, 2 by 13 and 0 by 7, so this message is well formed and must come out
    // although others before it do not parse.
    EXPECT_NE(whole.out.find("Subject: 119\n"), std::string::npos) << "the last message is there";
    // --keep-order puts the blocks' outputs back in sequence. Standard error is dropped because
    // each block counts its messages and lines from its own start, so those numbers differ from a
    // run on the whole file.
    const std::string recipe = "cd " + quoted(folder_.string()) +
                               " && parallel --pipe --block 1k --recstart 'From ' --keep-order " +
                               quoted(decoderPath()) + " --mime --to utf-8 --mbox - < inbox.mbox > blocks 2>/dev/null";
    EXPECT_NE(std::system(recipe.c_str()), 0) << "a block with a message not parsed fails";
    EXPECT_TRUE(slurp(file("blocks")) == whole.out);
}

TEST_F(Batch, ProgressGoesOnlyToATerminalAndQuietSilencesIt)
{
    for (int i = 0; i < 20; ++i)
        write("in/m" + std::to_string(i) + ".eml", slurp(data("mail-jis.eml")));
    const std::string command = quoted(decoderPath()) + " -r -O out in";
    const auto onTerminal = [&](const std::string& options) {
        // Starts from an empty place both times, so that the two runs have the same work.
        fs::remove_all(file("out"));
        // script(1) gives the program a terminal; everything it writes there comes back in `typescript`.
        const std::string line = "cd " + quoted(folder_.string()) + " && script -qec " +
                                 quoted(command + options) + " typescript >/dev/null 2>&1";
        // With -e, script ends with the status of the program it ran, so a failure of the decoder
        // shows here.
        EXPECT_EQ(std::system(line.c_str()), 0);
        return slurp(file("typescript"));
    };
    // The total of 20 is the number of inputs written above.
    EXPECT_NE(onTerminal("").find("/20 files, "), std::string::npos);
    EXPECT_EQ(onTerminal(" --quiet").find("files"), std::string::npos);
    // Here standard error is caught by the test and is no terminal, so without --quiet it must
    // stay empty too.
    const Outcome notTerminal = run("-r -O out2 in");
    EXPECT_EQ(notTerminal.err, "");
}

}  // namespace
