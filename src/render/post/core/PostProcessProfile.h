#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

#include <vector>

namespace PostProcessing {

/// The settings of the effects that a volume sets, at most one of each kind.
class PostProcessProfile : public engine::DataAsset {
    BRASK_CLASS(PostProcessProfile, engine::DataAsset)

public:
    template <class T>
    T& AddSettings() {
        return *AddSettings(engine::ClassOf<T>())->template As<T>();
    }
    /// A new object of that class, named after it. Throws when the profile has one already.
    engine::Handle<PostProcessEffectSettings> AddSettings(const engine::Class& type);
    engine::Handle<PostProcessEffectSettings> AddSettings(engine::Handle<PostProcessEffectSettings> effect);
    void RemoveSettings(const engine::Class& type);
    bool HasSettings(const engine::Class& type) const;
    template <class T>
    bool HasSettings() const {
        return HasSettings(engine::ClassOf<T>());
    }
    /// Only of exactly that class.
    template <class T>
    bool TryGetSettings(T*& outSetting) const {
        outSetting = nullptr;
        for (const engine::Handle<PostProcessEffectSettings>& effect : settings) {
            if (effect && &effect->GetClass() == &engine::ClassOf<T>()) {
                outSetting = effect->template As<T>();
                return true;
            }
        }
        return false;
    }
    /// The first that is a T, or null.
    template <class T>
    T* GetSetting() const {
        for (const engine::Handle<PostProcessEffectSettings>& effect : settings) {
            if (effect && effect->GetClass().IsA(engine::ClassOf<T>())) {
                return effect->template As<T>();
            }
        }
        return nullptr;
    }

    std::vector<engine::Handle<PostProcessEffectSettings>> settings;
    bool isDirty = true;

protected:
    void OnLoaded() override;
};

}  // namespace PostProcessing
