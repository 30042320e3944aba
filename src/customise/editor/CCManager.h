#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}

namespace PostProcessing {
class PostProcessVolume;
}

namespace CharacterCustomize {

class BaseConstructBuilder;
class CameraControl;
class MorphCategoryBuilder;

/// The face editor's entry point, placed in the editor scene. When it starts it readies the model data store, builds
/// the editor's screens, reads the editor's bone data and builds the categories, tools and presets from it; a start
/// that cannot go on logs why as an error and leaves the selection screen.
class CCManager : public engine::Behaviour {
    BRASK_CLASS(CCManager, engine::Behaviour)

public:
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<CameraControl> cameraControl;
    engine::Handle<PostProcessing::PostProcessVolume> postProcessVolume;
    std::shared_ptr<MorphCategoryBuilder> _morphCategoryBuilder;
    /// The screens, which live as long as the editor.
    std::shared_ptr<BaseConstructBuilder> _constructBuilder;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// False, with the reason logged, when the screens cannot be built.
    bool BuildScreens();
    /// What the bone data drives; a failure is logged and leaves what was built.
    void BuildEditor();
    /// False, with the reason logged, when the editor cannot be built further.
    static bool LoadMorphData();
};

}  // namespace CharacterCustomize
