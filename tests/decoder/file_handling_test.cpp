// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// How the decoders open, name, write and close their files, and what they
// say when they cannot.

#include "decoder_fixture.h"

#include "decoder/text_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Runs TDecoder on small files in the fixture's folder and checks what is left on disk and in
// `messages`: output bytes, permission bits, and the text shown when a file cannot be opened or
// written. Repeated cases share `messages`, so they clear it before each decode that expects
// exactly one entry. kForm decodes to nine bytes: a=, 82 A0, CR LF, b=1. The link tests point
// XDG_DATA_HOME into the fixture's folder, and the last two tests call the line readers directly.
const std::string kMail = "To: x\r\n\x1B$B$\"\x1B(B\r\n";
const std::string kForm = "a=%82%A0&b=1";

// The mask keeps the setuid, setgid and sticky bits, so 04755 compares whole. A failed stat gives
// -1, which equals no mode.
int modeOf(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

class FileHandling : public DecoderFixture {};

TEST_F(FileHandling, MissingOrFolderInputShowsTheMissingFileMessage)
{
    for (const std::string& input : {path("gone.eml"), folder_.string()}) {
        for (bool mail : {true, false}) {
            messages.clear();
            TDecoder d;
            prepare(d, "");
            d.fromFile = input;
            mail ? d.DecodeMailFile("JIS") : d.DecodeFormFile("SJIS");
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "[" + input + "]\r\nこのファイルがありません。");
            EXPECT_EQ(messages[0].caption, "Sorafumi");
            EXPECT_EQ(messages[0].flags, 0x10u);
            EXPECT_FALSE(exists(d.toFile)) << "no output file when the input is missing";
        }
    }
}

TEST_F(FileHandling, OutputThatCannotBeWrittenShowsTheSystemError)
{
    // The first two outputs fail when they are opened. /dev/full opens normally and fails each
    // write with ENOSPC, so that case covers errors met while writing or closing.
    const struct {
        const char* name;
        std::string output;
    } cases[] = {
        {"folder that does not exist", path("no/such/folder/out.txt")},
        {"a folder", folder_.string()},
        {"a full disk", "/dev/full"},
    };
    for (const auto& c : cases) {
        for (bool mail : {true, false}) {
            messages.clear();
            TDecoder d;
            prepare(d, mail ? kMail : kForm);
            d.toFile = c.output;
            d.Execute();
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].text, "システムエラーです。") << c.name;
            EXPECT_EQ(messages[0].flags, 0x10u);
            EXPECT_EQ(read(d.fromFile), mail ? kMail : kForm) << "the input is untouched";
        }
    }
}

TEST_F(FileHandling, OutputNamingTheInputIsRefusedAndTheInputKept)
{
    TDecoder d;
    prepare(d, kMail);
    write("link-target", "");
    d.toFile = d.fromFile;
    d.Execute();
    // Opening the output with truncation would have emptied the input before a byte of it was
    // read, so the clash has to be noticed first.
    EXPECT_EQ(read(d.fromFile), kMail);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "システムエラーです。");
}

TEST_F(FileHandling, AnExistingOutputIsReplacedWhole)
{
    TDecoder d;
    prepare(d, kForm);
    // Far longer than the nine decoded bytes: an output opened without being cut to length would
    // keep 9991 of these behind them.
    write("output", std::string(10000, 'z'));
    d.Execute();
    EXPECT_EQ(read(d.toFile), "a=\x82\xA0\r\nb=1");
}

TEST_F(FileHandling, EmptyOutputNameMeansDecTmpInThePrivateFolder)
{
    const std::string dataHome = path("data");
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    TDecoder d;
    prepare(d, kForm);
    d.toFile.clear();
    d.Execute();
    const std::string folder = dataHome + "/Kumoden/Sorafumi";
    EXPECT_EQ(TDecoder::defaultOutputPath(), folder + "/$$Dec.tmp");
    EXPECT_EQ(read(folder + "/$$Dec.tmp"), "a=\x82\xA0\r\nb=1");
    EXPECT_EQ(modeOf(folder), 0700);
    ::unsetenv("XDG_DATA_HOME");
}

// "$$Dec.tmp" is made afresh each time, never through what stands under its
// name unless that is a file of the user's own: a link there, or a private
// folder that others could have put one into, leaves the file it leads to
// untouched and is said.
class DecTmpInThePrivateFolder : public FileHandling {
protected:
    static constexpr uid_t kNobody = 65534;

    void SetUp() override
    {
        FileHandling::SetUp();
        // Copied before the setenv below, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome_ = old;
        ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
        privateFolder_ = path("data") + "/Kumoden/Sorafumi";
        decTmp_ = privateFolder_ + "/$$Dec.tmp";
        victim_ = write("victim.txt", kVictim);
    }
    void TearDown() override
    {
        // An unset variable and an empty one were both saved as empty, and both end up unset here.
        if (previousDataHome_.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", previousDataHome_.c_str(), 1);
        FileHandling::TearDown();
    }

    // Makes the private folder with `mode` and a link "$$Dec.tmp" to the victim.
    void plantLink(mode_t mode) const
    {
        std::filesystem::create_directories(privateFolder_);
        ASSERT_EQ(::chmod(privateFolder_.c_str(), mode), 0);
        // symlink fails when the name is taken, so a caller that loops has to remove the folder
        // first.
        ASSERT_EQ(::symlink(victim_.c_str(), decTmp_.c_str()), 0);
    }

    // Decodes the form into "$$Dec.tmp" and checks that the victim is as it was.
    void expectRefused(const std::string& reason)
    {
        TDecoder d;
        prepare(d, kForm);
        d.toFile.clear();
        messages.clear();
        d.Execute();
        EXPECT_EQ(read(victim_), kVictim);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "[" + decTmp_ + "]\r\nシステムエラーです。\r\n" + reason) << reason;
        EXPECT_EQ(messages[0].flags, 0x10u);
        // is_symlink looks at the link itself; a decoder that had replaced it with a plain file
        // would pass the victim check above and fail here.
        EXPECT_TRUE(std::filesystem::is_symlink(decTmp_)) << "the planted link is left alone";
    }

    const std::string kVictim = "kept by the user";
    std::string previousDataHome_;
    std::string privateFolder_;
    std::string decTmp_;
    std::string victim_;
};

TEST_F(DecTmpInThePrivateFolder, APlantedLinkIsNeverWrittenThrough)
{
    const auto open = [&](const char* mode) {
        return "the folder " + privateFolder_ + " is open to other users (mode " + mode +
               "), so it is not used; chmod 700 makes it usable";
    };
    // With 0700 the link is the reason for refusal; the other modes are refused for the folder
    // itself. One bit for group or others is enough: 0750 lets the group read, and 0701 lets
    // others merely pass through.
    const struct {
        mode_t folderMode;
        std::string reason;
    } cases[] = {
        {0700, decTmp_ + " is a symbolic link and is left alone"},
        {0777, open("0777")},
        {0750, open("0750")},
        {0701, open("0701")},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(privateFolder_);
        plantLink(c.folderMode);
        expectRefused(c.reason);
    }
}

TEST_F(DecTmpInThePrivateFolder, AFolderOfAnotherUserIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    // With mode 0700 the folder's permission bits are in order, so the message has to name the
    // owner, and it does so rather than naming the link.
    plantLink(0700);
    ASSERT_EQ(::chown(privateFolder_.c_str(), kNobody, kNobody), 0);
    expectRefused("the folder " + privateFolder_ + " belongs to another user (uid 65534), so it is not used");
}

TEST_F(DecTmpInThePrivateFolder, AStaleFileOfTheUsersIsReplacedWhole)
{
    std::filesystem::create_directories(privateFolder_);
    ASSERT_EQ(::chmod(privateFolder_.c_str(), 0700), 0);
    write("data/Kumoden/Sorafumi/$$Dec.tmp", std::string(10000, 'z'));
    TDecoder d;
    prepare(d, kForm);
    d.toFile.clear();
    messages.clear();
    d.Execute();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read(decTmp_), "a=\x82\xA0\r\nb=1");
    EXPECT_EQ(modeOf(decTmp_), 0600);
}

TEST_F(FileHandling, PermissionBitsAreTheSameAfterwards)
{
    // 0200 and 0000 deny reading even to the owner unless root runs the test, so neither the
    // output nor `messages` is checked. Each round ends by setting 0600, so that the file can be
    // read back.
    for (const int mode : {0444, 0640, 0600, 0200, 0000, 04755}) {
        TDecoder d;
        prepare(d, kMail);
        ASSERT_EQ(::chmod(d.fromFile.c_str(), static_cast<mode_t>(mode)), 0);
        d.Execute();
        EXPECT_EQ(modeOf(d.fromFile), mode) << std::oct << mode;
        ::chmod(d.fromFile.c_str(), 0600);
        EXPECT_EQ(read(d.fromFile), kMail);
    }
}

TEST_F(FileHandling, ReadOnlyInputIsDecoded)
{
    TDecoder d;
    prepare(d, kMail);
    ::chmod(d.fromFile.c_str(), 0444);
    d.Execute();
    EXPECT_EQ(read(d.toFile), "To: x\r\n\x82\xA0\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileHandling, NulBytesPassThrough)
{
    const std::string withNul = std::string("a\0b", 3) + "\x1B$B$\"\x1B(B" + std::string("\0", 1);
    EXPECT_EQ(hex(execute(withNul, "AUTO")), hex(std::string("a\0b", 3) + "\x82\xA0" + std::string("\0", 1)));
}

TEST_F(FileHandling, TextLines)
{
    // The last case puts CR at index 262143, the final byte of a 256 KiB buffer, and LF at 262144,
    // the first of the next. The Ctrl-Z text is two literals because \x1A followed by c would be
    // read as one longer hex escape.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file", "", {}},
        {"last line without a line end", "a\r\nb", {"a", "b"}},
        {"last line end makes no empty line", "a\r\n", {"a"}},
        {"line ends only", "\r\n\r\n", {"", ""}},
        {"lone CR and LF stay in the line", "a\rb\nc\r\n", {"a\rb\nc"}},
        {"Ctrl-Z ends the file", "a\r\nb\x1A" "c\r\n", {"a", "b"}},
        {"long line across buffers", std::string(300000, 'x') + "\r\ny", {std::string(300000, 'x'), "y"}},
        {"CR LF split by a buffer edge", std::string(256 * 1024 - 1, 'x') + "\r\ny",
         {std::string(256 * 1024 - 1, 'x'), "y"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        EXPECT_TRUE(forEachTextLine(write("lines", c.text), [&](std::string_view l) { lines.emplace_back(l); }));
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    EXPECT_FALSE(forEachTextLine(path("missing"), [](std::string_view) {}));
}

TEST_F(FileHandling, TextLinesThroughConvertString)
{
    TDecoder d;
    d.fromCode = "EUC";
    d.toCode = "SJIS";
    std::string out;
    // Three lines go in: the pair A4 A2, an empty line, and x without a line end. Each comes out
    // with CR LF, so the last one gains it.
    EXPECT_TRUE(convertTextLines(d, write("euc", "\xA4\xA2\r\n\r\nx"), [&](std::string_view l) { out += l; }));
    EXPECT_EQ(hex(out), hex("\x82\xA0\r\n\r\nx\r\n"));
}

}  // namespace
