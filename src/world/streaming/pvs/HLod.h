#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Halvar::LOD {
class HVLODGroup;
}
class PoteniallyVisibleSetItem;

/// Shows the renderers of the part group beside it only while the visible set says its tiles are seen, once the player
/// has first come within `_preloadDistance`. Driven by an `HLodManager` above it.
class HLod : public engine::Behaviour {
    BRASK_CLASS(HLod, engine::Behaviour)

public:
    engine::Handle<PoteniallyVisibleSetItem> PvsItem;
    engine::Handle<Halvar::LOD::HVLODGroup> LodGroup;
    float _preloadDistance = 10;
    bool _hasPreload = true;

    void Init();
    void UpdateHLod(engine::Handle<engine::GameObject> player);
    bool IsVisible() const;
    bool CheckVisibility();
    void CheckPreload(engine::Handle<engine::GameObject> player);
    void PreloadObject() { _hasPreload = true; }
    void CheckLodLevel() {}
    static void SetLodVisible(bool visible, engine::Handle<Halvar::LOD::HVLODGroup> group);

protected:
    void Start() override { Init(); }

private:
    engine::Handle<engine::GameObject> _player;
};

/// Runs the `HLod`s under it each frame.
class HLodManager : public engine::Behaviour {
    BRASK_CLASS(HLodManager, engine::Behaviour)

public:
    std::vector<engine::Handle<HLod>> HLodObjects;
    engine::Handle<engine::GameObject> MyPlayer;

protected:
    void Start() override;
    void Update() override;
};
