// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filters/filter_slots.h"

#include "platform/registry_types.h"
#include "settings/comma_list.h"
#include "settings/tregio.h"

namespace filters {

// Keeps the filters as numbered registry values, each holding a name and a mask joined by a comma,
// and turns them into the filter box's text. The key fields are shared state in the TRegIO object,
// so they must be set before a slot is read or written; the slot helpers and writeDefaultFilterSet
// leave that to their caller.
void setFilterKey(TRegIO& regio)
{
    regio.Root_Key = platform::HKEY_CURRENT_USER;
    regio.Sub_Key = "Software";
    regio.Pgm_Key = "Kumoden";
    regio.Data_Key = "Sorafumi\\Filter";
}

std::string slotValueName(int slot)
{
    return std::to_string(slot);
}

std::string readSlot(TRegIO& regio, int slot)
{
    return regio.ReadString(slotValueName(slot));
}

void writeSlot(TRegIO& regio, int slot, const std::string& text)
{
    regio.WriteString(slotValueName(slot), text);
}

// Items after the second are ignored, and an empty list gives an empty name and mask.
Filter splitSlot(std::string_view text)
{
    std::vector<std::string> items = splitCommaList(text);
    Filter filter;
    if (!items.empty())
        filter.name = std::move(items[0]);
    // A single item (no comma): the mask is taken as empty.
    if (items.size() >= 2)
        filter.mask = std::move(items[1]);
    return filter;
}

std::string slotText(const Filter& filter)
{
    return filter.name + "," + filter.mask;
}

const std::array<Filter, 4>& defaultFilterSet()
{
    // ﾌｧｲﾙ is CC A7 B2 D9 (half-width katakana); 全ての is 91 53 82 C4 82 CC.
    static const std::array<Filter, 4> set{{
        {"Mail\xcc\xa7\xb2\xd9", "*.eml;*.att"},
        {"ATT\xcc\xa7\xb2\xd9", "*.att"},
        {"TEXT\xcc\xa7\xb2\xd9", "*.txt"},
        {"\x91\x53\x82\xc4\x82\xcc\xcc\xa7\xb2\xd9", "*.*"},
    }};
    return set;
}

void writeDefaultFilterSet(TRegIO& regio)
{
    int slot = 1;
    for (const Filter& filter : defaultFilterSet())
        writeSlot(regio, slot++, slotText(filter));
    // Unused slots get a lone comma, which is not empty text but splits into an empty name, so
    // loadFilters passes over them.
    for (; slot <= kSlotCount; ++slot)
        writeSlot(regio, slot, ",");
}

bool ensureFilterSlots(TRegIO& regio)
{
    setFilterKey(regio);
    // Only a wholly empty slot 1 brings the defaults; a lone comma counts as present, so a list
    // the user has cleared stays cleared.
    if (!readSlot(regio, 1).empty())
        return false;
    writeDefaultFilterSet(regio);
    return true;
}

// Blanks all slots first so that a shorter list leaves no old entries behind. Rows without a name
// are dropped, even with a mask: names A, empty, C end up in slots 1 and 2.
void writePackedSlots(TRegIO& regio, const std::vector<Filter>& rows)
{
    setFilterKey(regio);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        writeSlot(regio, slot, ",");
    int k = 1;
    for (const Filter& row : rows) {
        if (row.name.empty())
            continue;
        if (k > kSlotCount)
            break;
        writeSlot(regio, k++, slotText(row));
    }
}

void loadFilters(TRegIO& regio, FilterBox& box)
{
    setFilterKey(regio);
    const std::string first = readSlot(regio, 1);
    if (first.empty())
        return;
    const Filter firstFilter = splitSlot(first);
    if (!firstFilter.name.empty())
        box.setFilterText(firstFilter.name + "|" + firstFilter.mask);
    for (int slot = 2; slot <= kSlotCount; ++slot) {
        const std::string text = readSlot(regio, slot);
        if (text.empty())
            continue;
        const Filter filter = splitSlot(text);
        // Slots holding A with *.a and B with *.b give "A|*.a|B|*.b".
        if (!filter.name.empty())
            box.setFilterText(box.filterText() + "|" + filter.name + "|" + filter.mask);
    }
}

}  // namespace filters
