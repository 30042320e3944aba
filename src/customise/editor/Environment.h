#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Light;
}

namespace CharacterCustomize {

/// The face editor scene's lighting values, handed to the character shaders as globals every frame: the ambient
/// colours, eight scales, and the colour and direction of the two support lights. The main light's own values stay
/// with the light.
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
    void Start() override { _success = true; }
    void Update() override;
};

}  // namespace CharacterCustomize
