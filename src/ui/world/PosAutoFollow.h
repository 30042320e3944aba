#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class RectTransform;
class ScrollRect;
}  // namespace engine

/// Feeds a lens shader ("_PosX", "_PosY") with the place, from 0 to 1 across a raw image, that a lens marker or a
/// scroll view shows (shaders/game/ui/ScrollLens.shader).
class PosAutoFollow : public engine::Behaviour {
    BRASK_CLASS(PosAutoFollow, engine::Behaviour)

public:
    engine::Handle<engine::ScrollRect> _mView;
    engine::Handle<engine::RectTransform> _mRawImg;
    engine::Handle<engine::RectTransform> _mLensImg;  ///< Optional.
    engine::Handle<engine::Material> _mMaterial;
    float _mOffsetX = 0;
    float _mOffsetY = 0;
    engine::Vector3 _mLocalPos;
    float _mPosX = 0;
    float _mPosY = 0;

protected:
    void Start() override;
    void Update() override;

private:
    /// Logs and gives false when the raw image has no area.
    bool HasArea() const;
};
