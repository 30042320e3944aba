#pragma once

#include "engine/graphics/Light.h"
#include "engine/scene/Behaviour.h"

namespace BraskEngine {

/// A small shadow quad under the local player. Each time the player moves it is dropped along the player light's
/// direction onto the terrain, and grows as the player rises above it. It destroys itself once its anchor is gone.
class MiniShadowReceiver : public engine::Behaviour {
    BRASK_CLASS(MiniShadowReceiver, engine::Behaviour)

public:
    static engine::Handle<MiniShadowReceiver> Instance() { return SInstance; }

    engine::Handle<engine::GameObject> parentGo;  ///< The anchor, which the creator sets.
    engine::Handle<engine::Light> dirLight;
    engine::Vector3 lastPosition;  ///< Where the probe was at the last placement.
    float extend = -1;             ///< From the quad to the probe after the last placement.

    static inline int TerrainMask = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindLight();

    static inline engine::Handle<MiniShadowReceiver> SInstance;
};

}  // namespace BraskEngine
