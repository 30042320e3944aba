#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "world/streaming/pvs/PoteniallyVisibleSetItem.h"

/// The viewer of the demonstration set-up: it tells the visible set where it stands, each frame.
class Player : public engine::Behaviour {
    BRASK_CLASS(Player, engine::Behaviour)

public:
    engine::Vector2 playerPosition;
    int currentTileIndex = 0;
    engine::Rect currentPortalIndex;
    std::vector<int> currentTilePortalVisibleCellList;

protected:
    void Start() override;
    void Update() override;
};

/// The demonstration set-up: shows the items under "LODmesh" by the tile its `player` stands in.
class Main : public engine::Behaviour {
    BRASK_CLASS(Main, engine::Behaviour)

public:
    engine::Handle<Player> player;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Handle<PoteniallyVisibleSetItem>> m_items;
};
