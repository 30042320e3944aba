/*
 * Feeds the viewer's ground position to the shared visible set and switches the items by its
 * answer. Both components prepare the set's data in `Start`, ahead of their first update.
 */
#include "world/streaming/pvs/PvsDemo.h"

#include "core/Debugger.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/pvs/PoteniallyVisibleSetData.h"

using namespace engine;

void Player::Start() {
    PoteniallyVisibleSetData::Instance().InitializePVSData();
}

void Player::Update() {
    const Vector3 position = GetTransform()->Position();
    // Height is dropped: world Z becomes the second coordinate of the 2D position.
    playerPosition = {position.x, position.z};
    PoteniallyVisibleSetData::Instance().Update(*this);
}

void Main::Start() {
    PoteniallyVisibleSetData::Instance().InitializePVSData();
    // The items are gathered once, so one that is put under the root later is not switched.
    if (const Handle<GameObject> root = GameObject::Find("LODmesh")) {
        m_items = root->GetComponentsInChildren<PoteniallyVisibleSetItem>(true);
    }
}

void Main::Update() {
    PoteniallyVisibleSetData& data = PoteniallyVisibleSetData::Instance();
    Debugger::Log("current tile {0}", data.currentTileIndex);
    if (player) {
        data.Update(*player);
    }
    for (const Handle<PoteniallyVisibleSetItem> item : m_items) {
        if (item) {
            item->SetVisivle(data.CheckVisible(item->ownerTileIdList));
        }
    }
}

void Player::Describe(ClassBuilder<Player>&) {}

void Main::Describe(ClassBuilder<Main>& type) {
    type.Field("player", &Main::player, Saved);
}
