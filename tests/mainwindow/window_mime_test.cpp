// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// MIME decoding in the main window: the option, where it is kept, and which
// commands render mail messages whole.

#include "window_fixture.h"

#include "decoder/tdecoder.h"
#include "mainwindow/file_conversion.h"

#include <QMenu>

#include <fstream>
#include <iterator>

namespace {

using namespace window_test;

// Subject あ as an encoded word; body こんにちは in base64 ISO-2022-JP, which
// the designed decoding leaves as base64 text.
const std::string kBase64Mail = "Subject: =?ISO-2022-JP?B?GyRCJCIbKEI=?=\r\nMIME-Version: 1.0\r\n"
                                "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: base64\r\n"
                                "\r\nGyRCJDMkcyRLJEEkTxsoQg==\r\n";
// Of the headers in kBase64Mail only Subject stays, with its encoded word decoded. A blank line
// and the decoded body follow, and no line end comes after the last line.
const QString kRendered = QStringLiteral("Subject: あ\n\nこんにちは");

class WindowMime : public WindowTest {
protected:
    // Reads the stored value itself, not the menu item, so a test has to close the window first to
    // see what it left behind.
    static bool storedMime()
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        return regIO.ReadBool("MIME");
    }
    // Has to run before the window is opened, because the window takes the option over from the
    // store at its start.
    static void storeMime(bool on)
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        regIO.WriteBool("MIME", on);
    }
    // Chooses `file` in list view and presses `button`.
    void decode(TForm1& w, const QString& file, QPushButton* (*button)(const TForm1&))
    {
        // The dropped file is expected in row 0 even after earlier drops: a test here calls this
        // three times, the last time with a different file.
        w.HandleDroppedFiles({file});
        clickRow(*ListBox1(w), 0);
        button(w)->click();
    }
    // What the designed decoding makes of `file` with automatic detection.
    QString designed(const QString& file)
    {
        // Calls the conversion directly with a decoder of its own, so the result depends neither
        // on the window nor on its menu option and can serve as the expected text.
        TDecoder decoder;
        const ConversionResult r = convertFileForEditor(decoder, platform::encodeFileName(file).toStdString(),
                                                        InputCode::Auto, viewTemporaryPath());
        const std::vector<std::string> lines = r.text->lines();
        std::string joined;
        // The separator goes before each line but the first, so "a" and "b" give "a\nb" without a
        // line end after the last one, the form editorText() is compared in.
        for (std::size_t i = 0; i < lines.size(); ++i)
            joined += (i ? "\n" : "") + lines[i];
        return platform::fromCodePage(joined);
    }
    std::string fileBytes(const QString& file)
    {
        // A file that cannot be opened gives an empty string, so a missing output file shows up as
        // a failed comparison.
        std::ifstream in(platform::encodeFileName(file).toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(WindowMime, OffAtFirstStartSoTheDesignedDecodingRuns)
{
    const QString mail = makeFile("b64.eml", kBase64Mail);
    TForm1& w = openShownWindow();
    ASSERT_NE(MimeDecode1(w), nullptr);
    EXPECT_EQ(MimeDecode1(w)->text(), QStringLiteral("MIMEﾃﾞｺｰﾄﾞ(&D)"));
    EXPECT_TRUE(MimeDecode1(w)->isCheckable());
    EXPECT_FALSE(MimeDecode1(w)->isChecked());
    EXPECT_TRUE(OptionO1(w)->actions().contains(MimeDecode1(w)));
    decode(w, mail, &AutoB);
    EXPECT_EQ(editorText(), designed(mail));
    // Makes sure that this mail tells the two decodings apart; if both gave the same text, the
    // check above would prove nothing.
    EXPECT_NE(editorText(), kRendered);
    closeWindow();
    EXPECT_FALSE(storedMime());
}

TEST_F(WindowMime, CheckedItemIsStoredAndReadBackAtStart)
{
    TForm1& w = openWindow();
    MimeDecode1(w)->trigger();
    EXPECT_TRUE(MimeDecode1(w)->isChecked());
    closeWindow();
    EXPECT_TRUE(storedMime());
    EXPECT_TRUE(MimeDecode1(openWindow())->isChecked());
    // This is the second window, opened in the line above with the item checked, so the trigger
    // unchecks it and the close must store false.
    MimeDecode1(window())->trigger();
    closeWindow();
    EXPECT_FALSE(storedMime());
}

TEST_F(WindowMime, AutoRendersMailMessagesAndCodeButtonsKeepTheDesignedDecoding)
{
    storeMime(true);
    const QString mail = makeFile("b64.eml", kBase64Mail);
    // Form data takes the other path: %82%A0 is あ in Shift_JIS, "&" starts a new line and "+"
    // becomes a space, which gives "a=あ" and "b=x y".
    const QString form = makeFile("form.txt", "a=%82%A0&b=x+y");
    TForm1& w = openShownWindow();
    decode(w, mail, &AutoB);
    EXPECT_EQ(editorText(), kRendered);
    EXPECT_FALSE(viewTemporaryFileExists());

    // With the option still on, a button for a fixed code must leave the encoded word in the
    // subject undecoded.
    decode(w, mail, &SJISB);
    EXPECT_TRUE(editorText().startsWith(QStringLiteral("Subject: =?ISO-2022-JP?B?"))) << editorText().toStdString();

    decode(w, form, &AutoB);
    EXPECT_EQ(editorText(), QStringLiteral("a=あ\nb=x y")) << "no mail message: the designed path";
    EXPECT_EQ(boxTexts(), std::vector<QString>{});
}

TEST_F(WindowMime, CommandLineFileIsRendered)
{
    storeMime(true);
    const QString mail = makeFile("b64.eml", kBase64Mail);
    openShownWindow(mail);
    EXPECT_EQ(editorText(), kRendered);
}

TEST_F(WindowMime, StartWithMimeRendersTheStartFileOnlyAndStoresNothing)
{
    const QString mail = makeFile("b64.eml", kBase64Mail);
    const QString form = makeFile("form.txt", "a=%82%A0&b=x+y");
    {
        TRegIO regIO(nullptr);
        pointAtSorafumiKey(regIO, "Option");
        regIO.WriteString("Code", "SJIS");  // a chosen code does not stand in the way either
    }
    TForm1& w = openShownWindow(mail, TForm1::StartRendering::asMail);
    EXPECT_EQ(editorText(), kRendered);
    EXPECT_FALSE(MimeDecode1(w)->isChecked()) << "the option stays as stored";
    // Same window, same file, but now through a command: the rendering asked for at the start must
    // not carry over, as the option is off.
    decode(w, mail, &AutoB);
    EXPECT_EQ(editorText(), designed(mail)) << "later commands follow the options";
    closeWindow();
    EXPECT_FALSE(storedMime());

    openShownWindow(form, TForm1::StartRendering::asMail);
    EXPECT_EQ(editorText(), QStringLiteral("a=あ\nb=x y")) << "no mail message: the designed path";
    EXPECT_EQ(boxTexts(), std::vector<QString>{});
}

TEST_F(WindowMime, AutoSaveWritesTheRenderingAsShiftJis)
{
    storeMime(true);
    const QString mail = makeFile("b64.eml", kBase64Mail);
    TForm1& w = openShownWindow();
    w.HandleDroppedFiles({mail});
    clickRow(*ListBox1(w), 0);
    AutoDecSave(w)->click();
    // 82 A0 is あ and the five pairs after the blank line are こんにちは. Unlike the editor text, the
    // saved file has CR LF line ends, one of them after the last line.
    EXPECT_EQ(fileBytes(path("Dec0001.txt")), "Subject: \x82\xA0\r\n\r\n\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\r\n");
}

}  // namespace
