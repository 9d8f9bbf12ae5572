// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Qt's own texts in Japanese: the buttons of message boxes (OK, キャンセル,
// はい, いいえ) and the file, font, print, page setup and progress dialogs.
// They are loaded whatever the user's locale, since every text of the
// programs themselves is Japanese.

class QCoreApplication;
class QTranslator;

namespace platform {

// Installs Qt's Japanese translations (qtbase_ja from Qt's translations
// folder) into `application`, which owns them. Null when they are not
// installed; the dialogs then keep Qt's English texts.
QTranslator* installJapaneseQtTranslations(QCoreApplication& application);

}  // namespace platform
