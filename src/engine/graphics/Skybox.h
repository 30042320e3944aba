#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

/// On a camera's object: the sky that this camera draws in place of the scene's. Without a material it draws the
/// scene's.
class Skybox : public Behaviour {
    BRASK_CLASS(Skybox, Behaviour)

public:
    Handle<Material> material;

    /// The sky that `camera` draws, or null for none.
    static const Material* SkyFor(const Component& camera);
};

}  // namespace engine
