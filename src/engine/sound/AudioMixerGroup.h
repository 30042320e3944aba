#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/sound/SoundMixer.h"

namespace engine {

/// A named group of a mixer asset, to which sources send their output: a bus of the sound mixer, made when first used,
/// flowing into its parent group or the master. Content holds them in ".asset" files ("Audio/AudioMixer").
class AudioMixerGroup final : public Object {
    BRASK_CLASS(AudioMixerGroup, Object)

public:
    ~AudioMixerGroup() override;

    Handle<AudioMixerGroup> parent;
    float volume = 1;  ///< Gain of the group's sum.

    /// Made on first use; lives as long as the group. Also hands the mixer a changed `volume`.
    BusId GetBus();

protected:
    void OnDestroy() override;

private:
    BusId m_bus = kMasterBus;
    bool m_hasBus = false;
    float m_appliedVolume = 1;
};

}  // namespace engine
