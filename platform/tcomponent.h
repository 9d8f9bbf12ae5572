// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The component base: an owner, a name and the components it owns. An owner
// deletes the components it owns when it is destroyed, children first in the
// reverse order of their creation; a component leaves its owner's list when
// it is destroyed on its own.

#include <algorithm>
#include <string>
#include <vector>

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr) : owner_(owner)
    {
        if (owner_)
            owner_->components_.push_back(this);
    }

    virtual ~TComponent()
    {
        while (!components_.empty())
            delete components_.back();  // the child's destructor removes it from the list
        if (owner_) {
            auto& siblings = owner_->components_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        }
    }

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};
