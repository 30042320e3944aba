#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}

namespace PostProcessing {
class PostProcessVolume;
}

namespace CharacterCustomize {

class CameraControl;

/// The face editor's entry point, placed in the editor scene. When it starts it readies the model data store and
/// reads the editor's bone data; a start that cannot go on logs why as an error and leaves the selection screen.
class CCManager : public engine::Behaviour {
    BRASK_CLASS(CCManager, engine::Behaviour)

public:
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<CameraControl> cameraControl;
    engine::Handle<PostProcessing::PostProcessVolume> postProcessVolume;

protected:
    void Start() override;

private:
    /// False, with the reason logged, when the editor cannot be built further.
    static bool LoadMorphData();
};

}  // namespace CharacterCustomize
