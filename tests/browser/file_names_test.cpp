// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "browser_fixture.h"
#include "tdirectorylistbox.h"
#include "tfilelistbox.h"

#include "platform/file_name_codec.h"

#include <fcntl.h>

namespace {

using browser_test::BrowserTest;

// Checks that file names of any encoding survive a trip through platform::decodeFileName and
// encodeFileName byte for byte, and that names in Shift JIS still read as their text. The
// parameterised suite and the table work on byte strings alone. The last test takes the same path
// on a real disk: it makes a folder and a file under Shift JIS names, lists them through a
// TDirectoryListBox linked to a TFileListBox, and opens the file by the bytes that the shown path
// encodes to.
struct NameCase {
    const char* name;
    QByteArray bytes;
};

class FileNameCodecTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameCodecTest, DecodedNamesEncodeToTheSameBytes)
{
    const QByteArray bytes = GetParam().bytes;
    EXPECT_EQ(platform::encodeFileName(platform::decodeFileName(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameCodecTest,
                         ::testing::Values(NameCase{"ascii", "plain.eml"},
                                           NameCase{"utf8", "\xE3\x83\xA1\xE3\x83\xBC\xE3\x83\xAB.eml"},
                                           NameCase{"shiftJisHiragana", "\x82\xA0.eml"},       // "あ"
                                           NameCase{"shiftJisKatakana", "\x83\x81\x81[\x83\x8B"}, // "メール"
                                           NameCase{"eucJp", "\xA4\xA2"},                      // "あ"
                                           NameCase{"beyondTheBmp", "\xF0\x9F\x93\xA7 mail"},
                                           NameCase{"utf8CutShort", "cut\xE3\x83"},
                                           NameCase{"overlongSlash", "\xC0\xAF"},
                                           NameCase{"encodedSurrogate", "\xED\xB2\x82"},
                                           NameCase{"bytesThatAreNeverUtf8", "\xFF\xFE\x80"}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(FileNameCodecNamesTest, NamesInShiftJisReadAsTheirTextAndOthersKeepTheirBytes)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    // The third row mixes encodings in one path, so the encoding must be chosen for each part
    // between slashes and not for the whole path. In the last row each byte that neither encoding
    // can read becomes the lone surrogate 0xDC00 plus the byte, 0xFF giving 0xDCFF, which is what
    // lets it be encoded back.
    const Case cases[] = {
        {"Shift JIS path", QByteArray("/tmp/\x83\x81\x81[\x83\x8B/\x82\xA0.eml"), QStringLiteral("/tmp/メール/あ.eml")},
        {"NEC row 13", QByteArray("\x87\x40.txt"), QStringLiteral("①.txt")},
        {"UTF-8 folder, Shift JIS name", QByteArray("\xE3\x83\xA1/\x82\xA0"), QStringLiteral("メ/あ")},
        {"no code page 932 text either", QByteArray("\xFF\xFE\x80"), QString(QChar(0xDCFF)) + QChar(0xDCFE) + QChar(0xDC80)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::decodeFileName(c.bytes), c.shown) << c.name;
        EXPECT_EQ(platform::encodeFileName(platform::decodeFileName(c.bytes)), c.bytes) << c.name;
    }
}

TEST(FileNameCodecNamesTest, ValidUtf8DecodesAsQtDoes)
{
    const QByteArray bytes("\xE3\x83\xA1\xE3\x83\xBC\xE3\x83\xAB.eml");
    EXPECT_EQ(platform::decodeFileName(bytes), QFile::decodeName(bytes));
}

class OtherEncodingTest : public BrowserTest {};

TEST_F(OtherEncodingTest, ANameInShiftJisIsListedAndOpensTheSameFile)
{
    makeFolder("\x83\x81\x81[\x83\x8B");        // "メール" in Shift JIS
    makeFile("\x83\x81\x81[\x83\x8B/\x82\xA0.eml", "contents");  // "あ.eml"

    TDirectoryListBox folders;
    TFileListBox files;
    // The link has to stand before the folder is set: the file list gets its folder through it, as
    // the test never calls setDirectory on files itself.
    folders.setFileList(&files);
    ASSERT_TRUE(folders.setDirectory(root()));
    ASSERT_TRUE(folders.setDirectory(path("\x83\x81\x81[\x83\x8B")));
    files.setMask(QStringLiteral("*.att;*.eml"));
    ASSERT_EQ(files.count(), 1);
    files.setCurrentRow(0);

    // Shown as the text it is, opened by its own bytes.
    EXPECT_TRUE(files.fileName().endsWith(QStringLiteral("/メール/あ.eml"))) << files.fileName().toStdString();
    const QByteArray opened = platform::encodeFileName(files.fileName());
    EXPECT_EQ(opened, bytesOf("\x83\x81\x81[\x83\x8B/\x82\xA0.eml"));
    // Opened with the POSIX call because it takes the bytes as they are, while QFile would encode
    // a name by its own rules.
    const int fd = ::open(opened.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Larger than the 8 bytes of the contents and zeroed, so that what is read ends in a NUL for
    // the string comparison.
    char buffer[16] = {};
    EXPECT_EQ(::read(fd, buffer, sizeof buffer), 8);
    ::close(fd);
    EXPECT_STREQ(buffer, "contents");
}

}  // namespace
