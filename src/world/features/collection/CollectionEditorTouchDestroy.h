#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskClient::Collection {

/// Tries a bake out: the pieces under the pointer are knocked off at once, without flight, every frame.
class CollectionEditorTouchDestroy : public engine::Behaviour {
    BRASK_CLASS(CollectionEditorTouchDestroy, engine::Behaviour)

public:
    float detectedRadial = 0.2f;
    int layerMask = 0;

protected:
    void Update() override;
};

}  // namespace BraskClient::Collection
