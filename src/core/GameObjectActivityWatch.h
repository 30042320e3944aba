#pragma once

#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

/// Tells when an effect has died down. It watches the parts that were active when it was made.
class GameObjectActivityWatch {
public:
    explicit GameObjectActivityWatch(const engine::GameObject& object);

    /// The living particles, plus the enabled renderers that have moved since the last call.
    int Estimate();

private:
    std::vector<engine::Handle<engine::ParticleSystem>> m_psArray;
    std::vector<engine::Handle<engine::Renderer>> m_rArray;
    std::unordered_map<engine::Handle<engine::Renderer>, engine::Vector3> m_lastPosDict;
};
