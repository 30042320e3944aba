/*
 * Keeps a volume's registration with the manager in step with its layer and priority, and manages
 * its private copy of the profile. OnEnable records both values and registers, Update compares
 * them with the current ones, and OnDisable leaves the layer last recorded.
 */
#include "render/post/core/PostProcessVolume.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "render/post/core/PostProcessManager.h"

using namespace engine;

namespace PostProcessing {

Handle<PostProcessProfile> PostProcessVolume::profile() {
    // Runs once per volume unless the field is set to null again. With no shared profile the
    // result is a new, empty one, not null.
    if (!m_InternalProfile) {
        m_InternalProfile = CreateObject<PostProcessProfile>();
        if (sharedProfile) {
            m_InternalProfile->SetName(sharedProfile->Name());
            for (const Handle<PostProcessEffectSettings>& effect : sharedProfile->settings) {
                if (effect) {
                    // The settings are copied one by one, since sharing the handles would let a
                    // change here reach the other users of the shared profile.
                    m_InternalProfile->settings.push_back(Instantiate(effect));
                }
            }
        }
    }
    return m_InternalProfile;
}

void PostProcessVolume::OnEnable() {
    m_PreviousLayer = GetGameObject()->Layer();
    m_PreviousPriority = priority;
    PostProcessManager::instance().Register(this, m_PreviousLayer);
}

void PostProcessVolume::OnDisable() {
    // Uses the recorded layer, because the object may have changed layer since the last Update and
    // the manager has the volume under the old one.
    PostProcessManager::instance().Unregister(this, m_PreviousLayer);
}

void PostProcessVolume::Update() {
    const int layer = GetGameObject()->Layer();
    if (layer != m_PreviousLayer) {
        PostProcessManager::instance().Unregister(this, m_PreviousLayer);
        PostProcessManager::instance().Register(this, layer);
        m_PreviousLayer = layer;
    }
    if (priority != m_PreviousPriority) {
        // A move above has already registered the volume under this layer, so the new layer is the
        // one marked.
        PostProcessManager::instance().SetLayerDirty(layer);
        m_PreviousPriority = priority;
    }
}

void PostProcessVolume::OnDestroy() {
    // A profile given to SetProfile sits in the same field, so it is destroyed here too, along
    // with its settings. They go first, because the loop reads the profile's list.
    if (m_InternalProfile) {
        for (const Handle<PostProcessEffectSettings>& effect : m_InternalProfile->settings) {
            DestroyImmediate(effect.Get());
        }
        DestroyImmediate(m_InternalProfile.Get());
    }
}

void PostProcessVolume::Describe(ClassBuilder<PostProcessVolume>& type) {
    type.Field("sharedProfile", &PostProcessVolume::sharedProfile, Saved | Scripted)
        .Field("isGlobal", &PostProcessVolume::isGlobal, Saved | Scripted)
        .Field("blendDistance", &PostProcessVolume::blendDistance, Saved | Scripted)
        .Field("weight", &PostProcessVolume::weight, Saved | Scripted)
        .Field("priority", &PostProcessVolume::priority, Saved | Scripted)
        .Property("profile", &PostProcessVolume::profile, &PostProcessVolume::SetProfile, Scripted)
        .Property("HasInstantiatedProfile", &PostProcessVolume::HasInstantiatedProfile, Scripted);
}

}  // namespace PostProcessing
