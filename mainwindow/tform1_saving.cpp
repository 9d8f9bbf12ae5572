// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Saving the editor's text, the batch save of the selected list entries,
// Exit, and the File menu's enabling.

#include "mainwindow/tform1.h"

#include "mainwindow/batch_save.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/decoded_text.h"
#include "mainwindow/file_conversion.h"
#include "mainwindow/text_saving.h"
#include "platform/file_name_codec.h"
#include "platform/prompter.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

const char* const kNoData = "保存するデータがありません。";

// How often a batch puts the entry it is saving into the editor.
constexpr qint64 kEditorShowIntervalMs = 100;

void showBox(QWidget* owner, const QString& text, unsigned icon)
{
    platform::MessageBoxW(owner, text, QStringLiteral("Sorafumi"), platform::MB_OK | icon);
}

// The dialog adds the extension to a typed name that has none; a dialog of
// another make may not, so it is added here too.
QString withExtension(const QString& path, const QString& extension)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

}  // namespace

void TForm1::FileF1Click()
{
    const bool hasText = !editorEmpty();
    SaveS1->setEnabled(hasText);
    Print1->setEnabled(hasText);
}

void TForm1::SaveAs1Click()
{
    if (editorEmpty()) {
        showBox(this, QString::fromUtf8(kNoData), platform::MB_ICONINFORMATION);
        return;
    }
    platform::SaveDialogRequest request;
    request.folder = currentFolder();
    request.fileName = ExitFileName->text() + QStringLiteral(".txt");
    request.filter = QStringLiteral("ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT) (*.txt *.TXT)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = platform::currentPrompter().saveFileName(this, request);
    if (chosen.isEmpty())
        return;
    SaveEditorText(withExtension(resolveName(chosen), request.defaultSuffix));
}

bool TForm1::SaveEditorText(const QString& path)
{
    std::string bytes;
    awaitDecoding();
    if (!Memo1->document()->isModified() && !decoded_->empty()) {
        bytes = decoded_->savedBytes();
    } else {
        EncodedText encoded = encodeEditedText(editorTextLines(Memo1->toPlainText()), decoded_->lines());
        if (encoded.unencodableCount) {
            showBox(this, unencodableMessage(encoded), platform::MB_ICONERROR);
            return false;
        }
        bytes = std::move(encoded.bytes);
    }
    QString error;
    if (!writeFileReplacing(path, bytes, error)) {
        showBox(this, error, platform::MB_ICONERROR);
        return false;
    }
    return true;
}

// Each entry is decoded as DecodeCurrentFile decodes it (the same
// conversion, the same messages on failure), and its decoded bytes are
// written as they are. An entry whose file is gone or cannot be read gets
// no box of its own: it is skipped, and the message at the end names it. The editor shows the entry in turn, but only as often
// as a screen can show it: filling the editor costs more than decoding and
// writing a small file, and between two repaints nobody would see it. The
// last entry is always shown, so that after the batch Edit1 names it and
// the editor holds its text.
void TForm1::AutoDecSaveClick()
{
    const QString folder = currentFolder();
    const QString prefix = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + ExitFileName->text();
    QListWidget* list = inListView() ? static_cast<QListWidget*>(ListBox1) : FileListBox1;
    if (list->currentRow() < 0)
        return;
    // The entries are taken before the first is decoded: what happens to the
    // list meanwhile changes neither the entries nor their numbers.
    std::vector<BatchEntry> entries;
    QHash<int, QByteArray> nameBytes;  // of each entry's row: two names may read alike
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected()) {
            entries.push_back({i, list->item(i)->text()});
            nameBytes.insert(i, browser::listedNameOf(*list->item(i)).bytes);
        }
    }

    std::shared_ptr<DecodedText> lines = std::make_shared<DecodedText>();  // the entry being saved
    bool shown = true;
    QElapsedTimer sinceShown;
    const auto show = [&] {
        setEditorText(lines, false);
        Memo1->viewport()->update();
        shown = true;
        sinceShown.start();
    };

    BatchSteps steps;
    steps.decode = [&](const BatchEntry& entry) {
        const browser::ListedName name{entry.name, nameBytes.value(entry.position)};
        const QByteArray path = resolvedPath(name.bytes);
        if (!fileExists(path))
            return BatchDecodingResult(BatchDecoding::Vanished);
        if (const int error = openError(path))
            return BatchDecodingResult(BatchDecoding::Unreadable, systemReason(error));
        chooseName(name);
        EnableViewItems(true);
        std::shared_ptr<DecodedText> decoded = convertForEditor(path);
        if (!decoded)
            return BatchDecodingResult(fileExists(path) ? BatchDecoding::Failed : BatchDecoding::Vanished);
        awaitDecoding();
        lines = std::move(decoded);
        shown = false;
        return BatchDecodingResult(BatchDecoding::Decoded);
    };
    steps.write = [&](const QString& path) {
        QString error;
        const bool written = writeFileReplacing(path, lines->savedBytes(), error);
        if (!written || !sinceShown.isValid() || sinceShown.elapsed() >= kEditorShowIntervalMs)
            show();
        if (!written)
            showBox(this, error, platform::MB_ICONERROR);
        return written;
    };

    std::unique_ptr<platform::BatchProgress> progress;
    std::optional<platform::ProgressHidingPrompter> boxesOverProgress;
    if (!entries.empty()) {
        progress = platform::currentPrompter().batchProgress(this, static_cast<int>(entries.size()));
        boxesOverProgress.emplace(*progress);
    }
    const BatchReport report = runBatchSave(entries, prefix, steps, progress.get());
    if (!shown)
        show();
    boxesOverProgress.reset();
    progress.reset();
    if (!report.stopped)
        showBox(this, batchEndMessage(report), platform::MB_ICONINFORMATION);
}

void TForm1::ExitButtonClick()
{
    removeViewTemporaryFile(viewTemporaryPath());
    close();
}
