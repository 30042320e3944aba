#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Animator;
class GameObject;
class PlayableDirector;
}  // namespace engine

/// Reads and changes a cut-scene's director for Lua, the clip kinds and the roles. It keeps nothing.
class TimelineUtil {
    BRASK_CLASS(TimelineUtil)

public:
    /// Of the director's timeline; 0 without one.
    static float getFrameRate(engine::Handle<engine::PlayableDirector> director);
    static double getDurationTime(engine::Handle<engine::PlayableDirector> director);
    /// The root playable's speed: 1 with `isReset`, else `scale`.
    static void setTimeScale(engine::Handle<engine::PlayableDirector> director, float scale, bool isReset);
    static double getSpeed(engine::Handle<engine::PlayableDirector> director);
    static void setBindings(engine::Handle<engine::PlayableDirector> director, std::string_view trackName,
                            engine::Handle<engine::Object> obj);
    static bool hadBindings(engine::Handle<engine::PlayableDirector> director, std::string_view trackName);
    static engine::Handle<engine::Object> getDirectorBinding(engine::Handle<engine::PlayableDirector> director,
                                                             std::string_view trackName);
    /// Every output by name, the first of each name winning.
    static engine::OrderedMap<std::string, engine::PlayableBinding> getDirectorBindings(
        engine::Handle<engine::PlayableDirector> director);
    /// The animator on the object's first child.
    static engine::Handle<engine::Animator> getChildAnimator(engine::Handle<engine::GameObject> obj);
    static bool IsInDebug() { return false; }
};
