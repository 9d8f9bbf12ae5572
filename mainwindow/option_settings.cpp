// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/option_settings.h"

#include "platform/registry_types.h"
#include "settings/tregio.h"

// Loads and stores the window's options through a TRegIO, which both directions first point at the
// same Option key. Each value name and text has to agree between reading and writing, or a saved
// option is lost at the next start. The TRegIO stays pointed there afterwards.
void pointAtSorafumiKey(TRegIO& regIO, const std::string& dataKey)
{
    regIO.Root_Key = platform::HKEY_CURRENT_USER;
    regIO.Sub_Key = "Software";
    regIO.Pgm_Key = "Kumoden";
    regIO.Data_Key = "Sorafumi\\" + dataKey;
}

namespace {

// The stored text, or the empty text when it is longer than `maxBytes`.
std::string readTextOfAtMost(TRegIO& regIO, const std::string& name, std::size_t maxBytes)
{
    std::string text = regIO.ReadString(name);
    // The limit itself still passes: with 255, a name of 255 bytes is kept and one of 256 reads as
    // empty.
    return text.size() <= maxBytes ? text : std::string();
}

}  // namespace

OptionSettings readOptionSettings(TRegIO& regIO)
{
    pointAtSorafumiKey(regIO, "Option");
    OptionSettings s;
    s.openDir = readTextOfAtMost(regIO, "Open Dir", kMaxFolderBytes);
    s.editMode = regIO.ReadBool("Read Only");
    s.code = inputCodeFromSetting(regIO.ReadString("Code"));
    // Any text but exactly "WordWrap", a missing value included, turns wrapping off.
    s.wordWrap = regIO.ReadString("View") == "WordWrap";
    s.editorFontSize = regIO.ReadInteger("Editor Font Size");
    s.editorFontName = readTextOfAtMost(regIO, "Editor Font Name", kMaxFaceNameBytes);
    s.listFontSize = regIO.ReadInteger("ListBox Font Size");
    s.listFontName = readTextOfAtMost(regIO, "ListBox Font Name", kMaxFaceNameBytes);
    s.mime = regIO.ReadBool("MIME");
    return s;
}

void writeOptionSettings(TRegIO& regIO, const OptionSettings& s)
{
    pointAtSorafumiKey(regIO, "Option");
    regIO.WriteString("Code", settingFromInputCode(s.code));
    regIO.WriteString("View", s.wordWrap ? "WordWrap" : "No WordWrap");
    regIO.WriteString("Open Dir", s.openDir);
    regIO.WriteInteger("Editor Font Size", s.editorFontSize);
    regIO.WriteString("Editor Font Name", s.editorFontName);
    regIO.WriteInteger("ListBox Font Size", s.listFontSize);
    regIO.WriteString("ListBox Font Name", s.listFontName);
    // Stored as it is, not inverted, to match the reading above.
    regIO.WriteBool("Read Only", s.editMode);
    regIO.WriteBool("MIME", s.mime);
}
