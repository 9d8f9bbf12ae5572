// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Standard input, pipes, FIFOs and /dev/stdin give exactly the bytes of the
// same file named on the command line, for every kind of file, also when a
// stream is too long to be kept in memory.

#include "cli_fixture.h"

#include <random>
#include <sys/stat.h>

namespace {

using namespace cli_test;

struct StreamCase {
    // Becomes the end of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    std::string fixture;  // a file of tests/data, or empty for the generated long mail
    std::string options;
};

// A mail of a few MiB, longer than a stream is kept in memory, with JIS
// segments, soft line breaks and form-like lines.
std::string longMail()
{
    std::string mail = "From: a@example.jp\r\nSubject: long\r\n\r\n";
    std::mt19937 random(3);
    std::uniform_int_distribution<int> cell(0x21, 0x7E);
    // Each turn adds 89 bytes, so the mail ends at most 88 bytes over 6 MiB.
    while (mail.size() < 6 * 1024 * 1024) {
        mail += "text \x1B$B";
        for (int i = 0; i < 30; ++i) {
            // The first byte runs from 0x30 to 0x3F and starts over, the second lies between 0x21
            // and 0x7E, so each pair stays within the range of JIS X 0208.
            mail += static_cast<char>(0x30 + i % 0x10);
            mail += static_cast<char>(cell(random));
        }
        mail += "=\r\n\x1B(B a=%82%A0&b=+\r\n";
    }
    return mail;
}

class Streams : public CliFixture, public ::testing::WithParamInterface<StreamCase> {
protected:
    std::string input()
    {
        const StreamCase& c = GetParam();
        return c.fixture.empty() ? write("long.eml", longMail()) : data(c.fixture);
    }
};

TEST_P(Streams, GiveTheBytesOfTheNamedFile)
{
    const std::string path = input();
    const std::string options = GetParam().options + " ";
    // The run on the named file is the measure for the others; without the check for text, two
    // empty outputs would count as equal.
    const Outcome named = run(options + quoted(path));
    ASSERT_EQ(named.status, 0) << named.err;
    ASSERT_FALSE(named.out.empty());

    const std::string fifo = file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // before goes in front of the command and redirect after it. The FIFO is filled by a cat in
    // the background, as opening a FIFO for writing waits until someone opens it for reading; in
    // the foreground the program would not get to start.
    const struct {
        const char* how;
        std::string args;
        std::string before;
        std::string redirect;
    } ways[] = {
        {"pipe into -", options + "-", "cat " + quoted(path) + " | ", ""},
        {"pipe, no FILE", options, "cat " + quoted(path) + " | ", ""},
        {"pipe into /dev/stdin", options + "/dev/stdin", "cat " + quoted(path) + " | ", ""},
        {"regular file on standard input", options + "-", "", "< " + quoted(path)},
        {"FIFO as FILE", options + quoted(fifo), "(cat " + quoted(path) + " > " + quoted(fifo) + " &) ; ", ""},
    };
    for (const auto& way : ways) {
        const Outcome r = run(way.args, way.before, way.redirect);
        EXPECT_EQ(r.status, 0) << way.how << ": " << r.err;
        // Only the sizes are printed on a difference, as the long cases hold megabytes.
        EXPECT_TRUE(r.out == named.out) << way.how << ": " << r.out.size() << " bytes against " << named.out.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Streams,
                         ::testing::Values(StreamCase{"mail", "mail-jis.eml", ""},
                                           StreamCase{"mail_to_UTF_8", "mail-jis.eml", "--to utf-8"},
                                           StreamCase{"form", "form-euc.txt", ""},
                                           StreamCase{"plain_text", "plain-sjis.txt", ""},
                                           StreamCase{"plain_text_from_EUC", "plain-euc.txt", "--code euc"},
                                           StreamCase{"mail_longer_than_memory", "", ""},
                                           StreamCase{"mail_longer_than_memory_to_UTF_8", "", "--to utf-8"},
                                           // Read once, from the first bytes on.
                                           StreamCase{"mail_given_its_code", "", "--code jis"},
                                           StreamCase{"mail_given_its_code_to_UTF_8", "", "--code sjis --to utf-8"},
                                           StreamCase{"short_mail_given_its_code", "mail-jis.eml", "--code jis"},
                                           StreamCase{"form_given_its_code", "form-euc.txt", "--code euc"}),
                         [](const ::testing::TestParamInfo<StreamCase>& p) { return std::string(p.param.name); });

class StreamDetection : public CliFixture {};

TEST_F(StreamDetection, DetectReadsAStreamOnceAndAnswersAsForTheFile)
{
    const std::string fifo = file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO gives its bytes once, so kind and code must both come from one reading; opening it a
    // second time would wait for a writer that is gone.
    const Outcome fromFifo = run("--detect " + quoted(fifo), "(cat " + quoted(data("form-euc.txt")) + " > " +
                                                                 quoted(fifo) + " &) ; ");
    EXPECT_EQ(fromFifo.status, 0) << fromFifo.err;
    EXPECT_EQ(fromFifo.out, "FORM EUC " + fifo + "\n");

    const Outcome fromPipe = run("--detect", "cat " + quoted(data("mail-jis.eml")) + " | ");
    EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
    EXPECT_EQ(fromPipe.out, "MAIL JIS -\n");

    const Outcome empty = run("--detect -");
    EXPECT_EQ(empty.out, "NOURL JIS -\n") << "an empty stream is plain text, as an empty file is";
}

TEST_F(StreamDetection, ALongStreamLeavesNothingInThePrivateFolder)
{
    const std::string mail = write("long.eml", longMail());
    const std::string privateHome = file("xdg");
    // The variable is set behind the bar, so it holds for the decoder and not for cat.
    const Outcome r = run("", "cat " + quoted(mail) + " | XDG_DATA_HOME=" + quoted(privateHome) + " ");
    EXPECT_EQ(r.status, 0) << r.err;
    // Nothing in the test makes this folder, so its presence shows that the long stream went
    // through it, while its emptiness shows that the copy is gone by the end of the run. Access is
    // for the owner alone (0700).
    const fs::path folder = fs::path(privateHome) / "Kumoden" / "Sorafumi";
    ASSERT_TRUE(fs::is_directory(folder)) << "the copy of the stream went to the private folder";
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder));
}

// A private folder that others can get into is not used for the copy of a
// long stream: it is said once, and the copy is kept in memory instead.
TEST_F(StreamDetection, ALongStreamStaysOutOfAPrivateFolderOpenToOthers)
{
    const std::string mail = write("long.eml", longMail());
    const std::string privateHome = file("xdg");
    const fs::path folder = fs::path(privateHome) / "Kumoden" / "Sorafumi";
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const Outcome expected = run(quoted(mail));
    const Outcome r = run("", "cat " + quoted(mail) + " | XDG_DATA_HOME=" + quoted(privateHome) + " ");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
    EXPECT_EQ(r.err, "sorafumi-decode: the folder " + folder.string() +
                         " is open to other users (mode 0777), so it is not used; chmod 700 makes it usable\n");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::all) << "its rights are the user's affair";
}

// A stream is copied for its second reading only as far as there is room:
// here there is no private folder to write in, so only memory, and a
// stream that its bound cannot hold fails with the reason; a mail given its
// code needs no copy and is decoded whatever its length.
TEST_F(StreamDetection, AStreamBeyondTheRoomForItsCopyFailsUnlessItIsReadOnce)
{
    write("head.eml", "Subject: \x1B$B$\"$$\x1B(B\r\n\r\n");
    const std::string noFolder = "XDG_DATA_HOME=" + quoted(file("head.eml") + "/below") + " ";
    const std::string longStream = "{ cat head.eml; head -c 300M /dev/zero; } | ";  // more than memory may hold
    const std::string tooLarge = "二度読むには大きすぎる入力です。 (its copy would take more than 256 MiB";
    const struct {
        const char* name;
        std::string args;
        std::string before;
        bool decoded;
        std::string named;  // how the message names the input
    } cases[] = {
        {"mail given its code", "--code jis -", longStream, true, ""},
        {"mail given its code, to UTF-8", "--code jis --to utf-8 -", longStream, true, ""},
        {"mail to be detected", "-", longStream, false, "[-] "},
        {"a device without end", "/dev/zero", "", false, "[/dev/zero] "},
        {"a device without end, given a code", "--code sjis /dev/zero", "", false, "[/dev/zero] "},
    };
    // The checksum of what `command` writes (a long text need not come back).
    const auto checksum = [&](const std::string& command) {
        const std::string line = "cd " + quoted(folder_.string()) + " && { " + command + "; } | md5sum > sum";
        EXPECT_EQ(std::system(line.c_str()), 0);
        return slurp(file("sum"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sum = checksum(c.before + "{ " + noFolder + quoted(decoderPath()) + " " + c.args +
                                         " 2>stderr; echo $? >status; }");
        const std::string err = slurp(file("stderr"));
        const std::string status = slurp(file("status"));
        if (c.decoded) {
            EXPECT_EQ(status, "0\n") << err;
            EXPECT_EQ(err, "");
            const std::string named = quoted(decoderPath()) + " " + c.args.substr(0, c.args.size() - 1) + "head.eml";
            EXPECT_EQ(sum, checksum(named + "; head -c 300M /dev/zero")) << "the text of the same bytes in a file";
        } else {
            EXPECT_EQ(status, "1\n");
            EXPECT_EQ(err.rfind("sorafumi-decode: " + c.named + tooLarge, 0), 0u) << err;
        }
    }
}

}  // namespace
