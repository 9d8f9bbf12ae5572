// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Qt's own texts in Japanese: the standard buttons and dialogs speak the
// programs' language whatever the user's locale.

#include "platform/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The translations for the life of one test; the other tests keep Qt's texts.
class JapaneseQtTexts {
public:
    // Needs a running application object, as the translator is installed on it. The pointer is
    // null when the translations could not be installed.
    JapaneseQtTexts() : translator_(platform::installJapaneseQtTranslations(*QCoreApplication::instance())) {}
    // The translator is taken from the application before it is deleted, so that the application
    // is not left using a dead object.
    ~JapaneseQtTexts()
    {
        if (translator_) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
    }
    // A copy would delete the same translator a second time.
    JapaneseQtTexts(const JapaneseQtTexts&) = delete;
    JapaneseQtTexts& operator=(const JapaneseQtTexts&) = delete;

    bool installed() const { return translator_ != nullptr; }

private:
    QTranslator* translator_;
};

QString buttonText(QDialogButtonBox::StandardButton which)
{
    // The box is built anew at each call, so its texts are looked up with the translations
    // installed at that moment.
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

TEST(QtTranslations, StandardButtonsAreJapanese)
{
    JapaneseQtTexts japanese;
    ASSERT_TRUE(japanese.installed()) << "qt6-translations-l10n is installed by scripts/setup";
    EXPECT_EQ(buttonText(QDialogButtonBox::Ok), "OK");
    EXPECT_EQ(buttonText(QDialogButtonBox::Cancel), "キャンセル");
    // Just the start is compared, since a shortcut such as "(&Y)" may follow the word.
    EXPECT_TRUE(buttonText(QDialogButtonBox::Yes).startsWith("はい")) << buttonText(QDialogButtonBox::Yes).toStdString();
    EXPECT_TRUE(buttonText(QDialogButtonBox::No).startsWith("いいえ")) << buttonText(QDialogButtonBox::No).toStdString();
}

TEST(QtTranslations, FileDialogIsJapanese)
{
    // Must come before the dialog, whose labels get their texts while it is being set up.
    JapaneseQtTexts japanese;
    ASSERT_TRUE(japanese.installed());
    QFileDialog dialog;
    // A native dialog would have no QLabel children for the search below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    // Either spelling will do, with the shortcut mark or without it. On failure the labels found
    // are printed.
    EXPECT_TRUE(labels.contains("ファイル名(&N):") || labels.contains("ファイル名:")) << labels.join(" | ").toStdString();
}

}  // namespace
