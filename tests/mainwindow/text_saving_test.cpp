// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// What a save writes (editorTextLines, savedBytes, encodeEditedText,
// unencodableMessage) and how it writes it (writeFileReplacing).

#include "mainwindow/text_saving.h"
#include "platform/code_page.h"
#include "platform/file_name_codec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the two halves of a save: turning edited lines into Shift JIS bytes, and putting bytes on
// the disk. The encoding tests give encodeEditedText the lines as shown, along with the decoded
// lines they came from, and compare the resulting bytes or the list of characters that have no
// code. The WriteFileReplacing tests call writeFileReplacing in a temporary folder that is new for
// each test, then look at contents, permissions and the names left behind. The helpers here read
// and write files directly, so the results do not depend on the code being tested.
std::string readBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> names(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    // directory_iterator gives no particular order. The tests compare the whole list, so a
    // leftover temporary file shows up as an extra name.
    std::sort(found.begin(), found.end());
    return found;
}

// A line end closes a line and does not open another: "a\n" is one line and "a\n\n" is two, the
// second empty.
TEST(EditorTextLines, LastLineCountsWhenNotEmpty)
{
    EXPECT_EQ(editorTextLines(""), QStringList{});
    EXPECT_EQ(editorTextLines("a"), QStringList{"a"});
    EXPECT_EQ(editorTextLines("a\n"), QStringList{"a"});
    EXPECT_EQ(editorTextLines("a\n\n"), (QStringList{"a", ""}));
    EXPECT_EQ(editorTextLines("\n"), QStringList{""});
    EXPECT_EQ(editorTextLines("a\nb"), (QStringList{"a", "b"}));
}

TEST(SavedBytes, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(savedBytes({}), "");
    // One empty line and no lines at all must differ in the file: two bytes against none.
    EXPECT_EQ(savedBytes({""}), "\r\n");
    EXPECT_EQ(savedBytes({"a", "", "\x82\xA0"}), "a\r\n\r\n\x82\xA0\r\n");
}

TEST(EncodeEditedText, ShiftJisWithCrLf)
{
    const EncodedText e = encodeEditedText({"abc", QStringLiteral("あい"), "", QStringLiteral("ｱ~\\")}, {});
    EXPECT_EQ(e.unencodableCount, 0u);
    EXPECT_EQ(e.bytes, "abc\r\n\x82\xA0\x82\xA2\r\n\r\n\xB1~\\\r\n");
}

TEST(EncodeEditedText, LinesThatShowAsDecodedKeepTheirBytes)
{
    // ED 40 shows as U+7E8A, which encodes as FA 5C; 80 is no Shift JIS.
    const std::vector<std::string> decoded = {"a\xED\x40", "b\x80", "same", "b\x80"};
    const QStringList shown = {QStringLiteral("a\u7E8A"), QStringLiteral("b\uF780"), "same"};
    // Encoding the first line afresh would give FA 5C, so ED 40 here shows that the bytes came
    // from the decoded line.
    EXPECT_EQ(encodeEditedText(shown, decoded).bytes, "a\xED\x40\r\nb\x80\r\nsame\r\n");

    // Moved lines are found wherever they are; a changed line is new text.
    const QStringList moved = {"new", QStringLiteral("b\uF780"), QStringLiteral("a\u7E8A"), QStringLiteral("a\u7E8A!")};
    // The added "!" means the last line equals no decoded line, so its kanji is encoded anew as FA
    // 5C.
    EXPECT_EQ(encodeEditedText(moved, decoded).bytes, "new\r\nb\x80\r\na\xED\x40\r\na\xFA\x5C!\r\n");
}

TEST(EncodeEditedText, SameShownLineAtItsOwnPlaceKeepsItsOwnBytes)
{
    // Two different byte strings that show alike (the NEC-selected and the
    // IBM code of one kanji): each keeps its own where it is.
    const std::vector<std::string> decoded = {"x\xED\x40", "x\xFA\x5C"};
    // Both lines show the same text, so looking them up by text alone would give both the same
    // bytes. The decoded line at the same index has to be preferred.
    const EncodedText e = encodeEditedText({QStringLiteral("x\u7E8A"), QStringLiteral("x\u7E8A")}, decoded);
    EXPECT_EQ(e.bytes, "x\xED\x40\r\nx\xFA\x5C\r\n");
}

TEST(EncodeEditedText, BytesWithoutACharacterSurviveAnEditOfTheirLine)
{
    // As the editor shows decoded bytes: 0xA0, 0xFD and a cut-off lead byte
    // have no character and show as private-use characters of their own.
    const std::vector<std::string> decoded = {"\xA4\xA2\xA0x", "\xFD\x82"};
    QStringList lines = {platform::fromCodePage(decoded[0]) + QStringLiteral("あ"),
                         QStringLiteral("edited ") + platform::fromCodePage(decoded[1])};
    // Neither line equals its decoded form any more, so the private-use characters themselves must
    // turn back into the bytes A0, FD and 82.
    const EncodedText e = encodeEditedText(lines, decoded);
    EXPECT_EQ(e.unencodableCount, 0u);
    EXPECT_EQ(e.bytes, "\xA4\xA2\xA0x\x82\xA0\r\nedited \xFD\x82\r\n");
}

TEST(EncodeEditedText, ControlCodesKeepTheirBytes)
{
    // 0x1A, 0x1C and 0x7F are those control codes both ways.
    const QStringList lines = {QStringLiteral("a\u001A\u001C\u007Fb")};
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows, and b is one.
    EXPECT_EQ(encodeEditedText(lines, {}).bytes, "a\x1A\x1C\x7F" "b\r\n");
    EXPECT_EQ(platform::fromCodePage("a\x1A\x1C\x7F"), QStringLiteral("a\u001A\u001C\u007F"));
}

TEST(EncodeEditedText, UnencodableCharactersAreListedWithTheirPlaces)
{
    // Lines and columns are counted from 1. In "a😀b©" the © is the fifth UTF-16 unit but the
    // fourth character.
    const QStringList lines = {"fine", QStringLiteral("a😀b©"), QStringLiteral("¥")};
    const EncodedText e = encodeEditedText(lines, {});
    // A single character without a code withholds all the bytes, those of the line "fine"
    // included, so a partial text cannot be written by mistake.
    EXPECT_TRUE(e.bytes.empty()) << "nothing to write";
    ASSERT_EQ(e.unencodableCount, 3u);
    ASSERT_EQ(e.unencodable.size(), 3u);
    EXPECT_EQ(e.unencodable[0].codePoint, U'😀');
    EXPECT_EQ(e.unencodable[0].line, 2);
    EXPECT_EQ(e.unencodable[0].column, 2);
    EXPECT_EQ(e.unencodable[1].codePoint, U'©');
    EXPECT_EQ(e.unencodable[1].column, 4) << "a character beyond the BMP counts once";
    EXPECT_EQ(e.unencodable[2].codePoint, U'¥');
    EXPECT_EQ(e.unencodable[2].line, 3);
}

TEST(EncodeEditedText, ReplacementCharacterAndLoneSurrogateAreUnencodable)
{
    EXPECT_EQ(encodeEditedText({QStringLiteral("\uFFFD")}, {}).unencodableCount, 1u);
    EXPECT_EQ(encodeEditedText({QString(QChar(0xD800))}, {}).unencodableCount, 1u);
}

TEST(EncodeEditedText, ManyUnencodableCharactersAreCountedAndTheFirstListed)
{
    const EncodedText e = encodeEditedText({QString(20, QChar(0x00A9))}, {});
    EXPECT_EQ(e.unencodableCount, 20u);
    // The message counts 12 further characters of the 20, so eight are listed one by one.
    EXPECT_EQ(e.unencodable.size(), EncodedText::kListedUnencodable);
    const QString message = unencodableMessage(e);
    EXPECT_TRUE(message.startsWith("Shift JIS で表せない文字があるため、保存しませんでした。")) << message.toStdString();
    EXPECT_TRUE(message.contains("1 行目 1 文字目: U+00A9")) << message.toStdString();
    EXPECT_TRUE(message.contains("ほか 12 文字")) << message.toStdString();
}

TEST(UnencodableMessage, NamesEachCharacterByCode)
{
    const EncodedText e = encodeEditedText({QStringLiteral("x😀")}, {});
    // When every character is listed there is no closing ほか line, and no line end after the last
    // entry.
    EXPECT_EQ(unencodableMessage(e), "Shift JIS で表せない文字があるため、保存しませんでした。\r\n1 行目 2 文字目: U+1F600");
}

class WriteFileReplacing : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }
    // Goes through decodeFileName rather than assuming UTF-8, so that names in other encodings can
    // be tested too.
    QString atQ(const std::string& name) const { return platform::decodeFileName(at(name)); }
    QTemporaryDir folder_;
};

TEST_F(WriteFileReplacing, NewFileGetsTheUsualPermissions)
{
    // The mask is set for the call so that the expected mode does not depend on who runs the test:
    // 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    QString error;
    ASSERT_TRUE(writeFileReplacing(atQ("new.txt"), "abc\r\n", error)) << error.toStdString();
    ::umask(mask);
    EXPECT_EQ(readBytes(at("new.txt")), "abc\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(at("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(names(folder_.path().toStdString()), std::vector<std::string>{"new.txt"});
}

TEST_F(WriteFileReplacing, ReplacesAndKeepsPermissions)
{
    writeBytes(at("old.txt"), std::string(10000, 'o'));
    // 0600 differs from the mode a new file gets in the test above, so finding it again shows that
    // it was carried over.
    ASSERT_EQ(::chmod(at("old.txt").c_str(), 0600), 0);
    QString error;
    ASSERT_TRUE(writeFileReplacing(atQ("old.txt"), "", error));
    // readBytes also gives an empty string for a file it cannot open; the stat below shows that
    // the file is there.
    EXPECT_EQ(readBytes(at("old.txt")), "");
    struct stat st {};
    ASSERT_EQ(::stat(at("old.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(WriteFileReplacing, FollowsASymbolicLink)
{
    writeBytes(at("real.txt"), "old");
    // The link's target is relative, so it has to be resolved against the link's folder and not
    // the working directory.
    ASSERT_EQ(::symlink("real.txt", at("link.txt").c_str()), 0);
    QString error;
    ASSERT_TRUE(writeFileReplacing(atQ("link.txt"), "new", error)) << error.toStdString();
    struct stat st {};
    // lstat looks at the link itself. Replacing the file under the link's own name would leave a
    // plain file here and the old text in real.txt.
    ASSERT_EQ(::lstat(at("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(at("real.txt")), "new");
}

TEST_F(WriteFileReplacing, NameInAnotherCode)
{
    const std::string sjisName = "\x83\x65\x83\x58\x83\x67.txt";  // テスト.txt in Shift JIS bytes
    QString error;
    // These bytes are not valid UTF-8, so the name must come through QString and back unchanged
    // for the file to be found under it.
    ASSERT_TRUE(writeFileReplacing(atQ(sjisName), "x", error)) << error.toStdString();
    EXPECT_EQ(readBytes(at(sjisName)), "x");
}

TEST_F(WriteFileReplacing, FolderThatIsAFileFails)
{
    writeBytes(at("blocker"), "file");
    QString error;
    EXPECT_FALSE(writeFileReplacing(atQ("blocker/out.txt"), "x", error));
    EXPECT_TRUE(error.startsWith("Cannot create file \"" + atQ("blocker/out.txt") + "\". ")) << error.toStdString();
    // The reason is the system's own text for a path that runs through a plain file, taken from
    // strerror because its wording depends on the platform and locale.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << error.toStdString();
    EXPECT_EQ(readBytes(at("blocker")), "file");
}

TEST_F(WriteFileReplacing, FolderInTheWayFails)
{
    ASSERT_EQ(::mkdir(at("taken").c_str(), 0755), 0);
    QString error;
    EXPECT_FALSE(writeFileReplacing(atQ("taken"), "x", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(std::filesystem::is_directory(at("taken")));
    // The folder is the only name left, so the failed save has cleaned up any file it made beside
    // it.
    EXPECT_EQ(names(folder_.path().toStdString()), std::vector<std::string>{"taken"});
}

// A write cut short (here by a file-size limit, as a full disk would) leaves
// the old file whole and no temporary file behind.
TEST_F(WriteFileReplacing, WriteCutShortLeavesTheOldFile)
{
    writeBytes(at("keep.txt"), "the old text");
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit fails with
    // an error that the code can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. The 100000 bytes below go well past 4096, so the write breaks off partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    // The result is kept and checked later, because the limit holds for the whole process and an
    // ASSERT here would return with it still in force.
    const bool written = writeFileReplacing(atQ("keep.txt"), std::string(100000, 'n'), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith("Cannot write file")) << error.toStdString();
    EXPECT_EQ(readBytes(at("keep.txt")), "the old text");
    // One name in the folder shows that the partly written file was removed.
    EXPECT_EQ(names(folder_.path().toStdString()), std::vector<std::string>{"keep.txt"});
}

}  // namespace
