// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The main window's options as the settings store keeps them under
// Software\Kumoden\Sorafumi\Option. Missing values read as empty text, 0 or
// false, which are also the defaults here.
//
// A stored folder or face name longer than any the window can use reads as
// missing, so that it costs nothing at start and the window's own folder and
// faces are what is written back. "Code" and "View" need no such bound: only
// their few exact texts mean anything, and any other text is the default.

#include "mainwindow/input_code.h"

#include <climits>
#include <cstddef>
#include <string>

// The longest "Open Dir" taken: a path the system can open is shorter.
inline constexpr std::size_t kMaxFolderBytes = PATH_MAX;
// The longest face name taken; installed faces have names of a few dozen
// bytes at most, and fontconfig takes seconds to match a name of a megabyte.
inline constexpr std::size_t kMaxFaceNameBytes = 255;

class TRegIO;

struct OptionSettings {
    std::string openDir;       // "Open Dir": the folder the browser shows
    bool editMode = false;     // "Read Only": true when editing is allowed
    InputCode code = InputCode::Auto;  // "Code"
    bool wordWrap = false;     // "View": "WordWrap" or "No WordWrap"
    int editorFontSize = 0;    // "Editor Font Size", points; 0: the default size
    std::string editorFontName;  // "Editor Font Name"; empty: keep the designed face
    int listFontSize = 0;      // "ListBox Font Size"
    std::string listFontName;  // "ListBox Font Name"
    bool mime = false;         // "MIME": mail messages rendered whole
};

// Points `regIO` at Software\Kumoden\Sorafumi\<dataKey> under HKEY_CURRENT_USER.
void pointAtSorafumiKey(TRegIO& regIO, const std::string& dataKey);

OptionSettings readOptionSettings(TRegIO& regIO);
// Writes in the order the window has always written them: Code, View, Open
// Dir, the editor font, the list font, Read Only; then MIME.
void writeOptionSettings(TRegIO& regIO, const OptionSettings& settings);
