#pragma once

#include "engine/scene/Behaviour.h"
#include "render/post/core/PostProcessProfile.h"

#include <vector>

namespace engine {
class Collider;
}

namespace PostProcessing {

/// Gives the cameras near it, or all cameras when it is global, the settings of a profile. It counts while enabled.
class PostProcessVolume : public engine::Behaviour {
    BRASK_CLASS(PostProcessVolume, engine::Behaviour)

public:
    /// The volume's own copy of the shared profile, made on first access, so that changes stay with this volume.
    engine::Handle<PostProcessProfile> profile();
    void SetProfile(engine::Handle<PostProcessProfile> value) { m_InternalProfile = value; }
    /// The volume's own copy when it has one, else the shared profile.
    engine::Handle<PostProcessProfile> profileRef() const {
        return m_InternalProfile ? m_InternalProfile : sharedProfile;
    }
    bool HasInstantiatedProfile() const { return m_InternalProfile != nullptr; }

    engine::Handle<PostProcessProfile> sharedProfile;
    bool isGlobal = false;
    float blendDistance = 0;
    float weight = 1;
    float priority = 0;

    /// For the manager.
    std::vector<engine::Handle<engine::Collider>> m_TempColliders;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Handle<PostProcessProfile> m_InternalProfile;
    int m_PreviousLayer = 0;
    float m_PreviousPriority = 0;
};

}  // namespace PostProcessing
