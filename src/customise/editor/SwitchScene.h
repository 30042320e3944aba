#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace PostProcessing {
class PostProcessProfile;
class PostProcessVolume;
}  // namespace PostProcessing

/// The face editor's lighting environments. Environment i is entry i of each of three resource folders, in path order:
/// a set ("Scene", with its main light "mainLight" and its backdrop "bg", which hangs under the editor camera), a
/// post-processing profile ("PPProfile") for the editor's one volume, and the map that character shaders reflect
/// ("EnvironmentTex", the global "_EnvironmentMap"). Loaded once when the preview is built; the sets live as long as
/// the editor, and only one of them and its backdrop shows at a time. Main thread only.
class SwitchScene {
    BRASK_CLASS(SwitchScene)

public:
    /// `camera` is the editor camera's transform, which carries the backdrops.
    static void Init(engine::Handle<engine::Transform> camera);
    static void LoadPostProcessVolumes();
    static void LoadEnvironmentTex();
    static void LoadScenes(engine::Handle<engine::Transform> camera);
    /// Throws for an index that no loaded set has: the buttons offer only those of `sceneItems`.
    static void SelectEnvironment(int index);

    static inline std::vector<engine::Handle<PostProcessing::PostProcessProfile>> _postProcessProfiles;
    static inline std::vector<engine::Handle<engine::GameObject>> _scenes;
    static inline std::vector<engine::Handle<engine::GameObject>> _directionalLights;
    static inline std::vector<engine::Handle<engine::Texture>> _environmentTex;
    static inline std::vector<engine::Handle<engine::GameObject>> _bgs;
    static inline engine::Handle<PostProcessing::PostProcessVolume> _currentPostProcessVolume;
    static inline int _currentSceneIndex = 0;
    /// Set only when the three folders hold as many entries each.
    static inline int scenesCount = 0;
    static inline std::vector<std::string> sceneItems{"bright", "dark"};
};
