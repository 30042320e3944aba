/*
 * Keeps the enabled listeners in one static list, newest last, and gives out the last usable one,
 * so that when it is disabled, hearing falls back to the listener enabled before it.
 */
#include "engine/sound/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

/// Enabled listeners, the most recent last.
std::vector<Handle<AudioListener>>& Enabled() {
    static std::vector<Handle<AudioListener>> listeners;
    return listeners;
}

}  // namespace

float AudioListener::volume = 1;
bool AudioListener::pause = false;

AudioListener* AudioListener::Current() {
    std::vector<Handle<AudioListener>>& listeners = Enabled();
    // Handles that test false are dropped first, so that `back()` gives a listener that can be
    // used.
    std::erase_if(listeners, [](const Handle<AudioListener>& listener) { return !listener; });
    return listeners.empty() ? nullptr : listeners.back().Get();
}

void AudioListener::OnEnable() {
    Enabled().push_back(Handle<AudioListener>(this));
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), Handle<AudioListener>(this));
}

void AudioListener::Describe(ClassBuilder<AudioListener>& type) {
    type.Field("volume", &AudioListener::volume, Scripted).Field("pause", &AudioListener::pause, Scripted);
}

}  // namespace engine
