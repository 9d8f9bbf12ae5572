// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The ten stored file-name filters and the main window's
// LoadFilters, as plain code over a TRegIO; no widgets.
//
// Slots: REG_SZ values "1".."10" in HKEY_CURRENT_USER\Software\Kumoden\Sorafumi\Filter,
// reached as Root_Key HKEY_CURRENT_USER, Sub_Key "Software", Pgm_Key "Kumoden",
// Data_Key "Sorafumi\Filter". Each slot's text is name + "," + mask (made
// with "%s,%s", nothing quoted); a slot without a filter holds ",". Slots are
// read back with the comma-list split: item 1 is the name, item 2 the mask,
// further items are ignored. A slot is in use when its name is not empty.
//
// All text is bytes of code page 932 (Shift JIS).
//
// The operations that carry out a whole command (LoadFilters, the defaults
// of Mask1Click, the saving of Button1Click) point the TRegIO at the filter
// key themselves before anything else; readSlot and writeSlot use the key
// the TRegIO names now.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class TRegIO;

namespace filters {

inline constexpr int kSlotCount = 10;

struct Filter {
    std::string name;
    std::string mask;

    friend bool operator==(const Filter&, const Filter&) = default;
};

// Sets Root_Key, Sub_Key, Pgm_Key and Data_Key to the filter key.
void setFilterKey(TRegIO& regio);

// "1".."10": the value name of a slot (decimal, no leading zeros).
std::string slotValueName(int slot);

// The slot's text; empty when the value (or the key) is missing or unreadable.
std::string readSlot(TRegIO& regio, int slot);
void writeSlot(TRegIO& regio, int slot, const std::string& text);

// Splits a slot's text into name (item 1) and mask (item 2).
// A text that splits into a single item (a name without a comma, which the
// dialog never writes) gives that name with an empty mask, and a text that splits into no items at all (only blanks)
// gives an empty name and an empty mask. Neither is an error.
Filter splitSlot(std::string_view text);

// name + "," + mask, as "%s,%s" makes it.
std::string slotText(const Filter& filter);

// The default filter set, slots "1" to "4"; slots "5" to "10" hold ",".
const std::array<Filter, 4>& defaultFilterSet();

// Writes slots "1" to "4" from the default set, then "," into "5" to "10",
// in this order.
void writeDefaultFilterSet(TRegIO& regio);

// What Mask1Click does before the dialog opens: points the TRegIO at the
// filter key, reads slot "1" and, when its text is empty, writes the default
// filter set.
// Returns whether it wrote the defaults.
bool ensureFilterSlots(TRegIO& regio);

// What Button1Click stores: points the TRegIO at the filter key, writes
// "," into slots "1" to "10", then writes the rows with a non-empty name, in
// the given (grid) order, into slots "1", "2", ... Rows with an empty name
// are dropped whatever their mask; rows beyond the tenth named one are
// ignored (the grid has only ten rows).
void writePackedSlots(TRegIO& regio, const std::vector<Filter>& rows);

// What LoadFilters needs of the main window's filter box (MaskCombo1). The
// box implements it over its filter text (see box_filter_text.h).
class FilterBox {
public:
    virtual ~FilterBox() = default;
    // The box's current filter text ("name|mask|name|mask...").
    virtual std::string filterText() const = 0;
    // Assigns a filter text. It is the box's part, not LoadFilters', that a
    // text equal to the current one (compared without regard to case) does
    // nothing, and that a new text rebuilds the entries, selects the first
    // one and raises the box's change event.
    virtual void setFilterText(const std::string& text) = 0;
};

// The main window's LoadFilters, in this order:
//   1. point `regio` at the filter key;
//   2. read slot "1"; if its text is empty, stop (the box keeps its entries);
//   3. split it; if its name is not empty, assign name + "|" + mask;
//   4. for slots "2" to "10": if the text is not empty, split it; if the
//      name is not empty, assign box.filterText() + "|" + name + "|" + mask.
// Step 4 runs whenever slot 1's text is not empty, even when slot 1's name is
// empty: the named slots are then appended to whatever the box shows.
void loadFilters(TRegIO& regio, FilterBox& box);

}  // namespace filters
