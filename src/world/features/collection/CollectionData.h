#pragma once

#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/scene/GameObject.h"

namespace BraskClient::Collection {

/// The relic on the stage, as every part of the relic game sees it: the camera it is seen and cleaned through, and the
/// private copies of its materials that the defect and dirt features write. One per process; main thread only.
class CollectionData {
    BRASK_CLASS(CollectionData)

public:
    /// What every position query of the relic game answers when there is no position.
    static constexpr engine::Vector3 INVALID_TOUCH_POS = {-1000, -1000, -1000};

    static inline std::vector<engine::Handle<engine::Material>> allMats;
    static inline engine::Handle<engine::Camera> camera;

    /// Takes `cam`; then gives every renderer of `obj` and its descendants (inactive ones too) copies of its
    /// materials, which become `allMats`. Without `obj` only the camera changes.
    static void DoInit(engine::Handle<engine::GameObject> obj, engine::Handle<engine::Camera> cam);
    /// Forgets the copies; the renderers keep them.
    static void Clear();
};

}  // namespace BraskClient::Collection
