// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "tfiltercombobox.h"

#include "filter_text.h"

#include "filters/box_filter_text.h"
#include "platform/code_page.h"

// Turns one filter text into the entries of a combo box and a list of masks beside it, matched by
// index. A new text goes through rebuild(), whose own index changes are kept quiet so that
// setFilter() can emit `changed` once; a choice by the user passes through selectionChanged().
TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent), filter_(filters::kDesignedBoxFilterText)
{
    rebuild();
    connect(this, &QComboBox::currentIndexChanged, this, &TFilterComboBox::selectionChanged);
}

void TFilterComboBox::setFilter(const std::string& text)
{
    if (browser::sameFilterText(text, filter_))
        return;
    filter_ = text;
    rebuild();
    emit changed();
}

std::string TFilterComboBox::mask() const
{
    if (masks_.empty())
        return "*.*";
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(masks_.size()))
        return masks_.back();
    return masks_[static_cast<std::size_t>(index)];
}

void TFilterComboBox::rebuild()
{
    // Clearing and refilling can change the current index several times; selectionChanged()
    // ignores those while this is set.
    rebuilding_ = true;
    clear();
    masks_.clear();
    for (const filters::BoxFilter& entry : filters::parseBoxFilterText(filter_)) {
        addItem(platform::fromCodePage(entry.name));
        masks_.push_back(entry.mask);
    }
    setCurrentIndex(masks_.empty() ? -1 : 0);
    rebuilding_ = false;
}

void TFilterComboBox::selectionChanged()
{
    if (!rebuilding_)
        emit changed();
}
