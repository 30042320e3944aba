#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <vector>

namespace engine {
class Material;
class Renderer;
}  // namespace engine

/// Puts other materials on its renderer a while after it is enabled, and its own back when it is disabled.
class ReplaceMaterials : public engine::Behaviour {
    BRASK_CLASS(ReplaceMaterials, engine::Behaviour)

public:
    void Replace();
    void RestoreMaterials();

    float mDealyTime = 0;  ///< Seconds after enabling.
    std::vector<engine::Handle<engine::Material>> mNewMaterials;
    engine::Handle<engine::Renderer> mRenderer;
    std::vector<engine::Handle<engine::Material>> mMaterialsList;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ReplaceLater(float delay);
};
