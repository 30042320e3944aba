#pragma once

#include "engine/graphics/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace BraskClient::Collection {

/// Tries the relic game with the mouse: sets its relic up when it starts, and moves the break position while the
/// primary button is held, without breaking anything.
class CollectionBreakDebuger : public engine::Behaviour {
    BRASK_CLASS(CollectionBreakDebuger, engine::Behaviour)

public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::GameObject> collection;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace BraskClient::Collection
