#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Light;
}

namespace CharacterCustomize {

/// The face editor scene's lighting values, handed to the character shaders as globals every frame: the ambient
/// colours, eight scales, and the colour and direction of the two support lights. The main light's own values stay
/// with the light. Disabled, as when the editor's scene goes, it gives back the values that it found, so that the
/// editor's lighting does not stay on the characters of the scenes that follow.
class Environment : public engine::Behaviour {
    BRASK_CLASS(Environment, engine::Behaviour)

public:
    engine::Color sky;
    engine::Color equator;
    engine::Color ground;
    engine::Handle<engine::Light> mainLight;
    engine::Handle<engine::Light> supLight1;
    engine::Handle<engine::Light> supLight2;
    float environmentScale = 1;
    float mouthScale = 1;
    float bgScale = 1;
    float clothPow = 1;
    float eyePow = 1;
    float eyeMaskPow = 1;
    float hairPow = 1;
    float shadow = 0;
    /// The three lights are directional lights.
    bool _success = false;

protected:
    void OnEnable() override;
    void Start() override { _success = true; }
    void Update() override;
    void OnDisable() override;

private:
    engine::MaterialPropertyBlock m_found;  ///< The globals that it sets, as they were before it set them.
};

}  // namespace CharacterCustomize
