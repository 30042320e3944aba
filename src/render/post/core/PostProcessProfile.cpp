/*
 * Adds, finds and removes the effect settings of a profile while refusing a second entry of the
 * same class. Both add calls ask HasSettings first and throw before they touch the list, and
 * removal throws when nothing matches, so a refused call leaves the profile unchanged. A change
 * that succeeds sets isDirty.
 */
#include "render/post/core/PostProcessProfile.h"

#include "engine/base/Error.h"

#include <algorithm>

using namespace engine;

namespace PostProcessing {

void PostProcessProfile::OnLoaded() {
    // Drops the entries whose handle came back null. The searches below still test for null,
    // because settings is public and can be filled without AddSettings.
    std::erase_if(settings, [](const Handle<PostProcessEffectSettings>& effect) { return !effect; });
}

Handle<PostProcessEffectSettings> PostProcessProfile::AddSettings(const Class& type) {
    if (HasSettings(type)) {
        throw Error("Effect already exists in the stack");
    }
    const Handle<PostProcessEffectSettings> effect = PostProcessEffectSettings::Create(type);
    settings.push_back(effect);
    isDirty = true;
    return effect;
}

Handle<PostProcessEffectSettings> PostProcessProfile::AddSettings(Handle<PostProcessEffectSettings> effect) {
    if (!effect) {
        throw Error("The effect settings to add are missing.");
    }
    if (HasSettings(effect->GetClass())) {
        throw Error("Effect already exists in the stack");
    }
    settings.push_back(effect);
    isDirty = true;
    return effect;
}

void PostProcessProfile::RemoveSettings(const Class& type) {
    const auto found = std::ranges::find_if(settings, [&type](const Handle<PostProcessEffectSettings>& effect) {
        // Class objects are compared by address, so settings of a derived class do not match their
        // base class.
        return effect && &effect->GetClass() == &type;
    });
    if (found == settings.end()) {
        throw Error("The profile has no {} to remove.", type.Name());
    }
    settings.erase(found);
    isDirty = true;
}

bool PostProcessProfile::HasSettings(const Class& type) const {
    return std::ranges::any_of(settings, [&type](const Handle<PostProcessEffectSettings>& effect) {
        return effect && &effect->GetClass() == &type;
    });
}

void PostProcessProfile::Describe(ClassBuilder<PostProcessProfile>& type) {
    type.Field("settings", &PostProcessProfile::settings, Saved | Scripted)
        .Field("isDirty", &PostProcessProfile::isDirty, Scripted);
}

}  // namespace PostProcessing
