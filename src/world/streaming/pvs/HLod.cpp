/*
 * Drives renderer visibility from the tile-based visible set. The manager gathers the `HLod`s
 * below it at start, initialises them, and each frame hands them the player. An `HLod` first waits
 * for the player to come near, then applies the visible set's answer to its group's renderers
 * every update. The switch is one-way: nothing here clears `_hasPreload`, so the distance is not
 * tested again.
 */
#include "world/streaming/pvs/HLod.h"

#include "core/Debugger.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/lod/HVLODGroup.h"
#include "world/streaming/pvs/PoteniallyVisibleSetData.h"
#include "world/streaming/pvs/PvsDemo.h"

using namespace engine;

void HLod::Init() {
    _player = GameObject::FindWithTag("Player");
    PvsItem = GetComponent<PoteniallyVisibleSetItem>();
    LodGroup = GetComponent<Halvar::LOD::HVLODGroup>();
}

bool HLod::IsVisible() const {
    // Without an item there are no tiles to test, so the object counts as unseen and
    // `CheckVisibility` disables its renderers.
    if (!PvsItem) {
        Debugger::LogWarning(Concat("no pvs ", Name()));
        return false;
    }
    return PoteniallyVisibleSetData::Instance().CheckVisible(PvsItem->ownerTileIdList);
}

bool HLod::CheckVisibility() {
    const bool visible = IsVisible();
    SetLodVisible(visible, LodGroup);
    return visible;
}

void HLod::CheckPreload(Handle<GameObject> player) {
    // A distance equal to `_preloadDistance` is near enough. This only sets the flag; the
    // renderers stay as they are until the next update calls `CheckVisibility`.
    if (player &&
        Vector3::Distance(player->GetTransform()->Position(), GetTransform()->Position()) <= _preloadDistance) {
        PreloadObject();
    }
}

void HLod::UpdateHLod(Handle<GameObject> player) {
    if (_hasPreload) {
        CheckVisibility();
    } else {
        CheckPreload(player);
    }
}

void HLod::SetLodVisible(bool visible, Handle<Halvar::LOD::HVLODGroup> group) {
    if (!group) {
        return;
    }
    for (const auto* set : {&group->_LOD0Renderers, &group->_LOD1Renderers, &group->_LOD2Renderers}) {
        for (const Handle<Renderer> renderer : *set) {
            if (renderer) {
                renderer->SetEnabled(visible);
            }
        }
    }
}

void HLodManager::Start() {
    HLodObjects = GetComponentsInChildren<HLod>();
    MyPlayer = GameObject::FindWithTag("Player");
    for (const Handle<HLod> child : HLodObjects) {
        // The child's own `Start` calls `Init` too. A repeat just looks up the same references, so
        // the order of the two does not matter.
        child->Init();
    }
}

void HLodManager::Update() {
    // The list is taken once in `Start`, so an `HLod` added below later is not driven from here.
    for (const Handle<HLod> child : HLodObjects) {
        if (child) {
            child->UpdateHLod(MyPlayer);
        }
    }
}

void HLod::Describe(ClassBuilder<HLod>& type) {
    type.Field("PvsItem", &HLod::PvsItem, Saved)
        .Field("LodGroup", &HLod::LodGroup, Saved)
        .Field("_preloadDistance", &HLod::_preloadDistance, Saved)
        .Field("_hasPreload", &HLod::_hasPreload, Saved);
}

void HLodManager::Describe(ClassBuilder<HLodManager>& type) {
    type.Field("HLodObjects", &HLodManager::HLodObjects, Saved).Field("MyPlayer", &HLodManager::MyPlayer, Saved);
}
