// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The conversion commands, the two views and the editor's pop-up.

#include "mainwindow/tform1.h"

#include "mainwindow/background_decoding.h"
#include "mainwindow/decoded_text.h"
#include "mainwindow/editor_fill.h"
#include "mainwindow/file_conversion.h"
#include "mainwindow/mail_rendering.h"
#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/text_pieces.h"
#include "mainwindow/torgform.h"
#include "mainwindow/unicode_lines.h"
#include "platform/file_name_codec.h"
#include "platform/prompter.h"
#include "platform/text/error_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kChooseAFile = "ファイルを指定してください。";
const char* const kCannotRead = "ファイルを読めません。";

}  // namespace

bool TForm1::fileExists(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TForm1::fileExists(const QString& path) { return fileExists(platform::encodeFileName(path)); }

QString TForm1::resolveName(const QString& name) const
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return currentFolder() + QLatin1Char('/') + name;
}

QByteArray TForm1::resolvedPath(const QByteArray& name) const
{
    if (name.startsWith('/'))
        return name;
    return platform::encodeFileName(currentFolder()) + '/' + name;
}

int TForm1::openError(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

QString TForm1::systemReason(int error) { return QString::fromStdString(platform::errorText(error)); }

bool TForm1::fileReadable(const QByteArray& path)
{
    const int error = openError(path);
    if (error)
        showFileFailure(kCannotRead, platform::decodeFileName(path), error);
    return !error;
}

bool TForm1::fileReadable(const QString& path) { return fileReadable(platform::encodeFileName(path)); }

void TForm1::reportFileFailure(const QString& path, int error) { showFileFailure(kChooseAFile, path, error); }

void TForm1::showFileFailure(const char* heading, const QString& path, int error)
{
    const QString text = QString::fromUtf8(heading) + QStringLiteral("\r\n\r\n") + path + QStringLiteral("\r\n") +
                         systemReason(error);
    platform::MessageBoxW(this, text, QStringLiteral("Sorafumi"), platform::MB_OK | platform::MB_ICONERROR);
}

// Only a name that the system cannot find is reported: no choice yet ("*.*",
// nothing selected) and a folder in the list stay without a message.
void TForm1::reportCurrentFileGone()
{
    const CurrentFileSource source = currentFileSource();
    if (source.name.shown.isEmpty() || (!source.listed && source.name.shown.contains(QLatin1Char('*'))))
        return;
    const QByteArray path = resolvedPath(source.name.bytes);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        reportFileFailure(platform::decodeFileName(path), errno);
}

bool TForm1::DecodeCurrentFile()
{
    const CurrentFileSource current = edit1Name();
    const QByteArray path = resolvedPath(current.name.bytes);
    if (current.name.shown.isEmpty() || !fileExists(path)) {
        platform::MessageBoxW(this, QString::fromUtf8(kChooseAFile), QStringLiteral("Sorafumi"),
                              platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    // A file that is there but cannot be read is said so before anything
    // changes: the editor, the view items and Print stay as they were.
    if (!fileReadable(path))
        return false;
    EnableViewItems(true);
    clearEditor();
    std::shared_ptr<DecodedText> text = convertForEditor(path);
    if (!text)
        return false;
    setEditorText(std::move(text));
    watchDecoding();
    Memo1->viewport()->update();
    return true;
}

std::shared_ptr<DecodedText> TForm1::convertForEditor(const QString& path)
{
    return convertForEditor(platform::encodeFileName(path));
}

std::shared_ptr<DecodedText> TForm1::convertForEditor(const QByteArray& path)
{
    awaitDecoding();  // the decoder is free again
    const std::string file = path.toStdString();
    // With MIME decoding on, automatic detection renders mail messages whole
    // (and so does the start with --mime, whatever the options); a chosen code
    // and every other file keep the designed decoding.
    std::optional<ConversionResult> mail;
    if (startFileAsMail_ || (MimeDecode1->isChecked() && checkedInputCode() == InputCode::Auto))
        mail = renderMailForEditor(file);
    ConversionResult result =
        mail ? std::move(*mail) : convertFileForEditor(*Decoder1, file, checkedInputCode(), viewTemporaryPath());
    if (result.completed) {
        decoding_ = std::move(result.decoding);
        return std::move(result.text);
    }
    clearEditor();
    platform::MessageBoxW(this, QString::fromStdString(result.failure), QStringLiteral("Sorafumi"), platform::MB_OK | platform::MB_ICONERROR);
    return nullptr;
}

void TForm1::setEditorText(std::shared_ptr<DecodedText> text, bool sayWhenNotEditable)
{
    if (!memo1Fill_) {
        memo1Fill_ = new EditorFill(*Memo1);
        connect(memo1Fill_, &EditorFill::longLineRefused, this, &TForm1::showRefusedText);
    }
    showEditor();
    decoded_ = std::move(text);
    sayWhenNotEditable_ = sayWhenNotEditable;
    // A text with a line longer than Memo1 takes in this mode goes to
    // LongLinesView (see tform1_long_lines.cpp). Its first bytes are looked
    // at before the fill starts: a line of more than twice as many bytes as
    // the editor takes characters there is not even turned into Unicode for
    // the editor.
    const qsizetype longest = longestEditorLine();
    if (hasLongLineWithin(*decoded_, EditorFill::kFirstPiece, 2 * longest)) {
        memo1Fill_->stop();
        Memo1->clear();
        showRefusedText();
        return;
    }
    fillEditor(longest);
}

// The pieces stop at a line longer than the fill takes, and the fill
// refuses it: the two are given the same length.
void TForm1::fillEditor(qsizetype longestLine)
{
    memo1Fill_->start(decodedTextPieces(decoded_, static_cast<std::size_t>(longestLine)), longestLine);
}

void TForm1::clearEditor()
{
    if (memo1Fill_)
        memo1Fill_->stop();
    decoding_.reset();
    showEditor();
    Memo1->clear();
    decoded_ = std::make_shared<DecodedText>();
}

// A text decoded by the time its first screen is in the editor (any text
// but a long one) shows the decoder's messages at once, as the decoding
// did before anything was shown; a longer one shows them when its decoding
// ends.
void TForm1::watchDecoding()
{
    if (!decoding_ || decoded_->complete()) {
        awaitDecoding();
        return;
    }
    if (!decodingWatch_) {
        decodingWatch_ = new QTimer(this);
        decodingWatch_->setInterval(20);
        connect(decodingWatch_, &QTimer::timeout, this, [this] {
            if (!decoding_ || decoding_->finished())
                awaitDecoding();
        });
    }
    decodingWatch_->start();
}

void TForm1::awaitDecoding()
{
    if (decodingWatch_)
        decodingWatch_->stop();
    if (const std::unique_ptr<BackgroundDecoding> decoding = std::move(decoding_))
        decoding->wait();
}

bool TForm1::editorFilling() const { return memo1Fill_ && memo1Fill_->filling(); }

void TForm1::completeEditorText()
{
    if (memo1Fill_)
        memo1Fill_->finish();
    if (showingLongLines())
        LongLinesView->finishLoading();
}

void TForm1::EnableViewItems(bool enabled)
{
    Oliginal1->setEnabled(enabled);
    Text1->setEnabled(enabled);
    Oliginal2->setEnabled(enabled);
    Text2->setEnabled(enabled);
}

void TForm1::codeCommand(InputCode code)
{
    if (!currentFileTestPasses())
        return;
    checkInputCode(code);
    if (DecodeCurrentFile())
        PrintB1->setEnabled(true);
}

void TForm1::SJISBClick() { codeCommand(InputCode::Sjis); }
void TForm1::EUCBClick() { codeCommand(InputCode::Euc); }
void TForm1::JISBClick() { codeCommand(InputCode::Jis); }
void TForm1::AutoBClick() { codeCommand(InputCode::Auto); }

// The view window gets the editor's text as it is now: the decoded lines
// while the editor is still being filled or LongLinesView shows them
// (nothing can have been edited yet), else Memo1's text, edits included.
void TForm1::viewCommand(ViewMode mode)
{
    View0->setText(viewModeName(mode));
    const CurrentFileSource current = edit1Name();
    const QString& name = current.name.shown;
    const QByteArray path = resolvedPath(current.name.bytes);
    if ((!current.listed && name.contains(QLatin1Char('*'))) || name.isEmpty() || !fileExists(path))
        return;
    if (!fileReadable(path))
        return;
    OrgFormView view;
    view.mode = mode;
    view.fileName = name;
    view.filePath = path;
    if (mode == ViewMode::decodedText)
        view.editorText = editorLines();
    view.font = Edit1->font();
    view.wrap = Memo1->lineWrapMode();
    orgForm_->showView(std::move(view));
}

std::unique_ptr<ShownLines> TForm1::editorLines() const
{
    if (editorFilling() || showingLongLines())
        return ShiftJisLines::ofDecodedText(decoded_);
    return std::make_unique<UnicodeLines>(Memo1->toPlainText());
}

void TForm1::Oliginal1Click() { viewCommand(ViewMode::original); }
void TForm1::Oliginal2Click() { viewCommand(ViewMode::original); }
void TForm1::Text1Click() { viewCommand(ViewMode::decodedText); }
void TForm1::Text2Click() { viewCommand(ViewMode::decodedText); }

void TForm1::ToClipBord1Click()
{
    completeEditorText();
    copyEditorSelection();
}

// Only a right press over a text may open the pop-up menu afterwards, and
// only a right press over a selection enables its copy item.
void TForm1::Memo11MouseDown(const QMouseEvent& event)
{
    const bool right = event.button() == Qt::RightButton;
    popupAllowed_ = right && !editorEmpty();
    ToClipBord1->setEnabled(right && editorHasSelection());
}

void TForm1::popUpEditorMenu(const QPoint& at)
{
    if (popupAllowed_)
        PopupMenu1->exec(shownText()->mapToGlobal(at));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == DrivePanel || watched == MaskPanel || watched == EditPanel))
        FormResize();
    const bool onText = watched == Memo1->viewport() || watched == LongLinesView->viewport();
    if (onText && event->type() == QEvent::MouseButtonPress)
        Memo11MouseDown(*static_cast<QMouseEvent*>(event));
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        // No Enter key breaks a line: neither Return nor the keypad's Enter,
        // whatever is held with them (Shift would insert a line separator).
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
