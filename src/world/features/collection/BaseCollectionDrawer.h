#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "world/features/collection/BaseCollectionFeature.h"

namespace BraskClient::Collection {

/// Base of the cleaning brushes. It publishes the dirt noise that the relic shaders read while "_DIRTY_PAINTER" is on.
class BaseCollectionDrawer : public BaseCollectionFeature {
    BRASK_CLASS(BaseCollectionDrawer, BaseCollectionFeature)

public:
    float progress = 0;  ///< The share of the relic cleaned, as far as the brush measures it.
    engine::Handle<engine::Texture> noiseTex;
    engine::Vector4 noiseTex_ST = {1, 1, 0, 0};
    float dirtyThinMinValue = 0.8f;
    float dirtyThickMinValue = 0.8f;
    float maskScale = 0.1f;  ///< The brush's radius, as a share of the screen.

    /// Sets the brush up for the relic `obj`, switched off.
    virtual void DoInit(engine::Handle<engine::GameObject> obj);
    /// One stroke at a screen position; answers where it touched the relic, or `INVALID_TOUCH_POS`.
    virtual engine::Vector3 Draw(engine::Vector3 mousePos, bool isForceFinish);

    void Toggle(bool isOn) override;
    void Clear() override;
    void UpdateProperty() override;
    void ToggleKeyword(bool isUseBakedTex);
};

}  // namespace BraskClient::Collection
