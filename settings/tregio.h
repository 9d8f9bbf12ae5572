// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// TRegIO keeps a window's settings in the per-user registry store.
//
// It holds no open key and no cache: every operation composes its key path
// from the properties as they are now, opens the key, reads or writes one
// value and closes the key again. Errors of the store never reach the
// caller; a read then returns its default and a write does nothing. A store
// that another program holds is waited for about a second in all and then
// given up, with one line on standard error (registry_store.h).
//
// Key paths
//   settings key        "\" + Sub_Key + "\" + Pgm_Key + "\" + Data_Key, under Root_Key
//   placement base key  "\" + Sub_Key + "\" + Pgm_Key, always under HKEY_CURRENT_USER;
//                       the window placement operations keep "Position" in its
//                       subkey Data_Key (the base key itself when Data_Key is empty)
//
// Values
//   ReadString, WriteString, ReadChar  REG_SZ (a read accepts REG_EXPAND_SZ, not
//                                      expanded); bytes as given, no conversion;
//                                      a text ends at its first NUL
//   ReadInteger, WriteInteger          REG_DWORD
//   ReadBool, WriteBool                REG_DWORD 1 or 0; any non-zero reads as true
//   ReadFloat, WriteFloat              REG_BINARY of exactly 8 bytes (IEEE double)
//   ReadBinaryData, WriteBinaryData    REG_BINARY of 0 to 4 bytes (low bytes of an integer)
//
// Defaults: empty text, 0, false, 0.0. ReadChar returns '\0' when the text is
// missing or empty. ReadString of a value that is not text returns the empty
// text. The size of the binary operations is held to 0..4 bytes: a larger size
// counts as 4 and a negative one as 0.

#include "platform/registry_types.h"
#include "platform/tcomponent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class RegistryStore;
}

class TRegIO : public TComponent {
public:
    explicit TRegIO(TComponent* owner);

    // Published properties, in their declared order.
    std::int32_t Root_Key = platform::HKEY_CURRENT_USER;  // 0 names no root key
    std::string Sub_Key = "Software\\Kumoden";
    std::string Pgm_Key;
    std::string Data_Key;  // may hold several levels separated by "\"
    bool IsCreate = true;  // opening the settings key creates what is missing

    virtual std::string ReadString(const std::string& name);
    virtual std::int32_t ReadInteger(const std::string& name);
    virtual bool ReadBool(const std::string& name);
    virtual char ReadChar(const std::string& name);
    virtual std::int32_t ReadBinaryData(const std::string& name, int size);
    // The names of the subkeys of `keyPath` (under Root_Key, created if
    // missing), sorted without regard to case.
    virtual void ReadKeyNames(const std::string& keyPath, std::vector<std::string>& list);
    // Moves the control to the left and top edges of the stored placement.
    // Raises ConversionError when one of the two is not a number.
    virtual void LoadControlPosition(QWidget* control);
    virtual void LoadWindowPosition(QWidget* window);
    virtual double ReadFloat(const std::string& name);
    virtual void WriteString(const std::string& name, const std::string& value);
    virtual void WriteInteger(const std::string& name, std::int32_t value);
    virtual void WriteBool(const std::string& name, bool value);
    virtual void WriteBinaryData(const std::string& name, int size, std::int32_t value);
    virtual void SaveWindowPosition(QWidget* window);
    // Deletes the settings key with its whole subtree (creating it first).
    virtual void DeleteKey();
    virtual void WriteFloat(const std::string& name, double value);

private:
    std::string settingsKeyPath() const;
    std::string placementKeyPath() const;
    bool openSettingsKey(platform::RegistryStore& store, const std::string& path) const;
    std::optional<platform::RegistryValue> readValue(const std::string& name) const;
    void writeValue(const std::string& name, const platform::RegistryValue& value) const;
    std::string readPositionText() const;
    void writePositionText(const std::string& text) const;
};
