#pragma once
// The main window's options as the settings store keeps them under
// Software\Kumoden\Sorafumi\Option. Missing values read as empty text, 0 or
// false, which are also the defaults here.

#include "mainwindow/input_code.h"

#include <string>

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
