// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// What the main window decides without widgets: the stored options and
// decoding a file for the editor.

#include "mainwindow/file_conversion.h"
#include "mainwindow/input_code.h"
#include "mainwindow/option_settings.h"
#include "decoder/tdecoder.h"
#include "settings/tregio.h"
#include "support/temporary_config_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Checks tables of inputs against expected results for three things: the input code and option
// values kept in the store, the splitting of text into editor lines, and the conversion of a file
// through the decoder. The option tests write through one registry object and read the raw values
// as well as the structure, so the stored spellings are pinned too. The line tests hold block-wise
// reading and DecodedText to the same splitting rules. The conversion tests use a fixture with its
// own folder, decoder and list of reported messages.
TEST(InputCode, StoredTextsAndTheirButtons)
{
    // Matching is exact, including case: "sjis" and "euc" fall back to Auto, and so does "Shift
    // JIS", because the stored spelling is "Sift JIS". Unknown and empty texts give Auto, not an
    // error.
    const struct {
        const char* stored;
        InputCode code;
    } reads[] = {
        {"Sift JIS", InputCode::Sjis}, {"SJIS", InputCode::Sjis}, {"sjis", InputCode::Auto},
        {"EUC", InputCode::Euc},       {"euc", InputCode::Auto},  {"JIS", InputCode::Jis},
        {"Auto", InputCode::Auto},     {"", InputCode::Auto},     {"Shift JIS", InputCode::Auto},
    };
    for (const auto& r : reads)
        EXPECT_EQ(inputCodeFromSetting(r.stored), r.code) << r.stored;

    // What is written has to be a spelling the reader accepts. Writing "Shift JIS" here would
    // bring a saved choice back as Auto.
    EXPECT_EQ(settingFromInputCode(InputCode::Sjis), "Sift JIS");
    EXPECT_EQ(settingFromInputCode(InputCode::Euc), "EUC");
    EXPECT_EQ(settingFromInputCode(InputCode::Jis), "JIS");
    EXPECT_EQ(settingFromInputCode(InputCode::Auto), "Auto");
    // The decoder's name is upper case while the stored text is "Auto", so the two are not
    // interchangeable.
    EXPECT_EQ(decoderCodeName(InputCode::Auto), "AUTO");
}

TEST(OptionSettings, FreshStoreGivesDefaultsAndWritesBackAlike)
{
    // Declared before the registry object, so the temporary home is in place when the store is
    // opened and goes away after it.
    TemporaryConfigHome home;
    TRegIO regIO(nullptr);
    const OptionSettings fresh = readOptionSettings(regIO);
    EXPECT_EQ(fresh.openDir, "");
    EXPECT_FALSE(fresh.editMode);
    EXPECT_EQ(fresh.code, InputCode::Auto);
    EXPECT_FALSE(fresh.wordWrap);
    EXPECT_EQ(fresh.editorFontSize, 0);
    EXPECT_EQ(fresh.listFontName, "");

    writeOptionSettings(regIO, fresh);
    pointAtSorafumiKey(regIO, "Option");
    EXPECT_EQ(regIO.ReadString("Code"), "Auto");
    EXPECT_EQ(regIO.ReadString("View"), "No WordWrap");
    EXPECT_EQ(regIO.ReadInteger("Editor Font Size"), 0);
}

TEST(OptionSettings, RoundTrip)
{
    TemporaryConfigHome home;
    TRegIO regIO(nullptr);
    OptionSettings s;
    // The bytes 82 A0 are one Shift JIS character and not valid UTF-8, so the path must come back
    // byte for byte.
    s.openDir = "/home/user/\x82\xA0mail";
    s.editMode = true;
    s.code = InputCode::Sjis;
    s.wordWrap = true;
    s.editorFontSize = 14;
    // The second bytes 6C and 72 are also the ASCII letters l and r, so the store must not treat
    // them as text of their own.
    s.editorFontName = "\x82\x6C\x82\x72 Gothic";
    s.listFontSize = 9;
    s.listFontName = "Sans";
    writeOptionSettings(regIO, s);

    // A second object reads the values, so the checks do not rest on anything the writing object
    // keeps to itself.
    TRegIO other(nullptr);
    pointAtSorafumiKey(other, "Option");
    EXPECT_EQ(other.ReadString("Code"), "Sift JIS");
    EXPECT_EQ(other.ReadString("View"), "WordWrap");
    // editMode is stored under this name without inversion: true in the structure is true in the
    // store.
    EXPECT_TRUE(other.ReadBool("Read Only"));

    const OptionSettings back = readOptionSettings(other);
    EXPECT_EQ(back.openDir, s.openDir);
    EXPECT_TRUE(back.editMode);
    EXPECT_EQ(back.code, InputCode::Sjis);
    EXPECT_TRUE(back.wordWrap);
    EXPECT_EQ(back.editorFontSize, 14);
    EXPECT_EQ(back.editorFontName, s.editorFontName);
    EXPECT_EQ(back.listFontSize, 9);
    EXPECT_EQ(back.listFontName, "Sans");
}

TEST(OptionSettings, ViewTextIsComparedExactly)
{
    TemporaryConfigHome home;
    TRegIO regIO(nullptr);
    pointAtSorafumiKey(regIO, "Option");
    regIO.WriteString("View", "wordwrap");
    EXPECT_FALSE(readOptionSettings(regIO).wordWrap);
}

TEST(EditorLines, SplitAsAnEditorShowsThem)
{
    // A line end closes a line and does not open another, so "a\r\n" is one line. In "a\n\r\nb"
    // the LF ends "a", the CR LF counts once and ends an empty line, and "b" follows.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitEditorLines(c.text), c.lines) << c.text;
}

// Read a block at a time, a file gives the lines of its whole text, wherever
// the blocks end: inside a line, between CR and LF, right after a line end.
// A decoded text counts its lines and is saved as the editor splits it:
// each line followed by CR LF; text already in that form is kept as it is.
TEST(DecodedTextLines, CountedAndSavedAsTheEditorSplitsThem)
{
    // In "a\r\r\n" the first CR ends "a" and the CR LF ends an empty line, giving 2. In "a\nb\rc"
    // the last line has no line end, yet is saved with one.
    const struct {
        const char* bytes;
        std::size_t lines;
        const char* saved;
    } cases[] = {
        {"", 0, ""},
        {"\r\n", 1, "\r\n"},
        {"a\r\n\x82\xA0\r\n", 2, "a\r\n\x82\xA0\r\n"},
        {"a\nb\rc", 3, "a\r\nb\r\nc\r\n"},
        {"a\r\r\n", 2, "a\r\n\r\n"},
        {"a\n\r", 2, "a\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const DecodedText text{std::string(c.bytes)};
        EXPECT_EQ(text.lineCount(), c.lines) << c.bytes;
        EXPECT_EQ(text.lines().size(), c.lines) << c.bytes;
        EXPECT_EQ(text.savedBytes(), c.saved) << c.bytes;
        EXPECT_EQ(text.empty(), c.lines == 0) << c.bytes;
    }
}

TEST(EditorLines, ReadInBlocksAsTheWholeTextSplits)
{
    const std::string texts[] = {
        "", "a", "a\r\n", "ab\r\ncd\r\n", "a\rb\nc", "\r\n\r\n", "a\n\r\nb", "\r\r\n\n\r", "long line\r\n\r\nx",
    };
    const fs::path file = fs::temp_directory_path() / ("sorafumi-lines-" + std::to_string(::getpid()));
    for (const std::string& text : texts) {
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before they are read back.
        std::ofstream(file, std::ios::binary) << text;
        // Block 1 separates every CR from its LF; block 3 cuts "ab\r\ncd\r\n" into "ab\r", "\ncd"
        // and "\r\n". The largest block takes each text in one read.
        for (const std::size_t block : {1, 2, 3, 5, 1 << 20}) {
            std::vector<std::string> lines;
            ASSERT_TRUE(readEditorLines(file.string(), lines, block));
            EXPECT_EQ(lines, splitEditorLines(text)) << "block " << block << ": " << text;
        }
    }
    fs::remove(file);
    std::vector<std::string> lines;
    EXPECT_FALSE(readEditorLines(file.string(), lines)) << "a missing file";
}

class FileConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("sorafumi-conv-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        decoder_.onMessage = [this](const std::string& text, const std::string&, unsigned) { messages_.push_back(text); };
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return (folder_ / name).string();
    }
    // Only names the file; the conversion creates it and is expected to remove it.
    std::string temporary() const { return (folder_ / "$$$1.$$$").string(); }

    fs::path folder_;
    TDecoder decoder_;
    std::vector<std::string> messages_;
};

TEST_F(FileConversion, EachKindAndInputCode)
{
    const std::string mail = write("m.eml", "To: x\r\n\x1B$B$\"$$\x1B(B\r\n");
    const std::string euc = write("f.txt", "a=%A4%A2&b=1");
    const std::string blank = write("b.txt", "\r\n \r\n");
    // Read as JIS, "a=" is the pair 61 3D, which becomes E1 5C in Shift JIS, and "b=" is 62 3D,
    // which becomes E1 BB; the "1" left over stays single. Its literal is split because the hex
    // escape would otherwise swallow the digit. Mail read as Shift JIS loses its escape sequences
    // but keeps the bytes between them unconverted.
    const struct {
        const char* name;
        std::string path;
        InputCode code;
        std::vector<std::string> lines;
    } cases[] = {
        {"mail, auto", mail, InputCode::Auto, {"To: x", "\x82\xA0\x82\xA2"}},
        {"mail as Shift JIS", mail, InputCode::Sjis, {"To: x", "$\"$$"}},
        {"form, auto finds EUC", euc, InputCode::Auto, {"a=\x82\xA0", "b=1"}},
        {"form as JIS: letter pairs are JIS pairs too", euc, InputCode::Jis, {"\xE1\x5C\xA4\xA2", "\xE1\xBB" "1"}},
        {"plain lines from the detected code", blank, InputCode::Auto, {"", ""}},
        {"plain lines as Shift JIS", blank, InputCode::Sjis, {"", " "}},
    };
    // One decoder serves all the cases, so state left over from one conversion would show in the
    // next.
    for (const auto& c : cases) {
        const ConversionResult r = convertFileForEditor(decoder_, c.path, c.code, temporary());
        EXPECT_TRUE(r.completed) << c.name;
        EXPECT_EQ(r.text->lines(), c.lines) << c.name;
        EXPECT_FALSE(fs::exists(temporary())) << c.name << ": no temporary file is left";
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(FileConversion, DecoderFailureStopsTheConversion)
{
    const std::string mail = write("m.eml", "\x1B$B$\"\x1B(B");
    // The folder of the temporary file does not exist, so the file cannot be created.
    const ConversionResult r = convertFileForEditor(decoder_, mail, InputCode::Auto, (folder_ / "no/such/t").string());
    EXPECT_FALSE(r.completed);
    EXPECT_NE(r.failure.find("no/such/t"), std::string::npos);
    // Stops the test here if the list is empty, since the next line indexes into it.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "システムエラーです。");
}

}  // namespace
