/*
 * Ties a group to a mixer bus that the first `GetBus` makes, and compares the gain on each call,
 * so a changed `volume` reaches the mixer only when something asks for the bus.
 */
#include "engine/sound/AudioMixerGroup.h"

#include "engine/object/ClassBuilder.h"

namespace engine {

AudioMixerGroup::~AudioMixerGroup() {
    OnDestroy();
}

BusId AudioMixerGroup::GetBus() {
    if (!m_hasBus) {
        // The recursion makes the parent's bus first, since `CreateBus` throws for a parent it
        // does not know.
        m_bus = SoundMixer::CreateBus(Name(), parent ? parent->GetBus() : kMasterBus);
        m_hasBus = true;
        m_appliedVolume = 1;
    }
    if (volume != m_appliedVolume) {
        SoundMixer::SetBusGain(m_bus, volume);
        m_appliedVolume = volume;
    }
    return m_bus;
}

void AudioMixerGroup::OnDestroy() {
    if (m_hasBus) {
        SoundMixer::DestroyBus(m_bus);
        // Makes a second call, from the destructor, do nothing.
        m_hasBus = false;
    }
}

void AudioMixerGroup::Describe(ClassBuilder<AudioMixerGroup>& type) {
    type.Field("parent", &AudioMixerGroup::parent, Saved | Scripted)
        .Field("volume", &AudioMixerGroup::volume, Saved | Scripted);
}

}  // namespace engine
