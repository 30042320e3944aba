#include "core/GameObjectActivityWatch.h"

#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kLeastMove = 0.01f;

}  // namespace

GameObjectActivityWatch::GameObjectActivityWatch(const GameObject& object)
    : m_psArray(object.GetComponentsInChildren<ParticleSystem>()),
      m_rArray(object.GetComponentsInChildren<Renderer>()) {}

int GameObjectActivityWatch::Estimate() {
    int activity = 0;
    for (const Handle<ParticleSystem> system : m_psArray) {
        activity += system ? system->ParticleCount() : 0;
    }
    for (const Handle<Renderer> renderer : m_rArray) {
        if (renderer && renderer->IsEnabled()) {
            const Vector3 position = renderer->GetTransform()->Position();
            const auto [last, isNew] = m_lastPosDict.try_emplace(renderer, position);
            activity += isNew || Vector3::Distance(std::exchange(last->second, position), position) > kLeastMove;
        }
    }
    return activity;
}
