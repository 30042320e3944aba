#pragma once

#include <vector>

#include "ui/world/UIFollowTarget.h"

/// Places a list of labels at one target; its own object stays where it is.
class LootFollowTarget : public UIFollowTarget {
    BRASK_CLASS(LootFollowTarget, UIFollowTarget)

public:
    void AddChild(engine::Handle<engine::Transform> t) { lootChildren.push_back(t); }
    void LateStep() override;

    std::vector<engine::Handle<engine::Transform>> lootChildren;

protected:
    void DestroyStep() override;
};
