#pragma once

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

/// Darkens the whole scene for a while, fading in and out, by a tinted mask drawn late (queue 3100), while the
/// whitelisted objects are lifted above it (queue 3200).
class SceneMask : public engine::Behaviour {
    BRASK_CLASS(SceneMask, engine::Behaviour)

public:
    static constexpr int kMaskQueue = 3100;
    static constexpr int kLiftedQueue = 3200;

    std::vector<engine::Handle<engine::GameObject>> whitelist;
    engine::Color maskColor = engine::Color::Black();
    bool isBlack = false;
    float totalTime = 2;
    float fadeTime = 0.5f;
    float timeCount = 0;

    /// Starts a darkening of `time` seconds, or lengthens the one that runs.
    void StartToBlack(float time);
    void AddWhitelist(engine::Handle<engine::GameObject> obj);
    void RemoveWhitelist(engine::Handle<engine::GameObject> obj);
    void ClearWhitlist();
    void FlushWhitelist();
    void Test() { StartToBlack(3); }

    /// The mask's alpha `t` seconds into the darkening.
    float AlphaAt(float t) const;

protected:
    void Start() override;

private:
    engine::Routine Fade();
    static void Collect(engine::GameObject& object, bool includeInactive,
                        std::vector<engine::Handle<engine::Material>>& into);
    void LiftListed();
    void RestoreListed();

    std::vector<engine::Handle<engine::Material>> materials;
    engine::ShaderName propertyID = "_TintColor";
    engine::Handle<engine::Material> material;
    engine::Handle<engine::Renderer> m_renderer;
};
