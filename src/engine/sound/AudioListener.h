#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

/// The ears of the scene for audio sources: the most recently enabled listener that is still enabled hears them.
/// Without one, sources sound as if in 2D.
class AudioListener final : public Behaviour {
    BRASK_CLASS(AudioListener, Behaviour)

public:
    /// Master gain that sources obey unless they ignore the listener volume.
    static float volume;
    /// Pauses every source that does not ignore the pause.
    static bool pause;

    /// Null when there is none.
    static AudioListener* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
