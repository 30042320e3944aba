#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {
class Animator;
}  // namespace engine

/// What Lua, the clip kinds and the cut-scene roles do with a cut-scene's director: bind objects to tracks by name,
/// read its frame rate, duration and speed, and change the speed. It keeps nothing; every call reads the director
/// anew. Track names match exactly.
class TimelineUtil {
    BRASK_CLASS(TimelineUtil)

public:
    /// Of the timeline's editor settings; 0 without a director or timeline.
    static float getFrameRate(engine::Handle<engine::PlayableDirector> director);
    /// Seconds; 0 without a director or timeline.
    static double getDurationTime(engine::Handle<engine::PlayableDirector> director);
    /// Sets the speed of the root of the director's graph: 1 when `isReset`, else `scale`. Throws when the director
    /// has not been played, as it then has no graph.
    static void setTimeScale(engine::Handle<engine::PlayableDirector> director, float scale, bool isReset);
    /// The speed of the root of the director's graph; throws when it has no graph.
    static double getSpeed(engine::Handle<engine::PlayableDirector> director);
    /// Binds the object to the first track of that name; does nothing when there is none.
    static void setBindings(engine::Handle<engine::PlayableDirector> director, std::string_view trackName,
                            engine::Handle<engine::Object> object);
    static bool hadBindings(engine::Handle<engine::PlayableDirector> director, std::string_view trackName);
    /// What is bound to the first track of that name; null when there is no such track or nothing is bound.
    static engine::Handle<engine::Object> getDirectorBinding(engine::Handle<engine::PlayableDirector> director,
                                                             std::string_view trackName);
    /// Every output, the first of each name winning; empty without a director or timeline.
    static engine::OrderedMap<std::string, engine::PlayableBinding> getDirectorBindings(
        engine::Handle<engine::PlayableDirector> director);
    /// The animator on the object's first child; null when there is none.
    static engine::Handle<engine::Animator> getChildAnimator(engine::Handle<engine::GameObject> object);
    static bool IsInDebug() { return false; }
};
