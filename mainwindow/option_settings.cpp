/*
 * Carries the main window's options between an OptionSettings and the settings store, value by
 * value. Reading and writing both start by setting the key parts of the TRegIO passed in, and
 * nothing here sets them back, so a caller that uses the same object for another key has to point
 * it there first.
 */
#include "mainwindow/option_settings.h"

#include "platform/registry_types.h"
#include "settings/tregio.h"

void pointAtSorafumiKey(TRegIO& regIO, const std::string& dataKey)
{
    regIO.Root_Key = platform::HKEY_CURRENT_USER;
    regIO.Sub_Key = "Software";
    regIO.Pgm_Key = "Kumoden";
    regIO.Data_Key = "Sorafumi\\" + dataKey;
}

OptionSettings readOptionSettings(TRegIO& regIO)
{
    pointAtSorafumiKey(regIO, "Option");
    OptionSettings s;
    s.openDir = regIO.ReadString("Open Dir");
    s.editMode = regIO.ReadBool("Read Only");
    s.code = inputCodeFromSetting(regIO.ReadString("Code"));
    // Only the exact text "WordWrap" turns wrapping on; a missing value reads as empty and so as
    // no wrapping.
    s.wordWrap = regIO.ReadString("View") == "WordWrap";
    s.editorFontSize = regIO.ReadInteger("Editor Font Size");
    s.editorFontName = regIO.ReadString("Editor Font Name");
    s.listFontSize = regIO.ReadInteger("ListBox Font Size");
    s.listFontName = regIO.ReadString("ListBox Font Name");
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
    regIO.WriteBool("Read Only", s.editMode);
    regIO.WriteBool("MIME", s.mime);
}
