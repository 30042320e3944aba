#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskClient::Collection {

/// A switchable feature of the relic stage.
class BaseCollectionFeature : public engine::Behaviour {
    BRASK_CLASS(BaseCollectionFeature, engine::Behaviour)

public:
    bool isEnabled = false;

    virtual void Toggle(bool isOn) { isEnabled = isOn; }
    virtual void Clear() {}
    /// Publishes the feature's values; the stage calls it every frame.
    virtual void UpdateProperty() {}
};

}  // namespace BraskClient::Collection
