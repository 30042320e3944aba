/*
 * Makes the timeline's enums, records and classes known to the engine's type registry, then adds
 * the directors' common update to the frame loop's Directors phase, which is how playing directors
 * get their time.
 */
#include "engine/timeline/RegisterTypes.h"

#include "engine/scene/FrameLoop.h"
#include "engine/timeline/PlayableDirector.h"

void brask::timeline::RegisterTypes() {
    using namespace engine;
    BRASK_ENUM(PlayState, Paused, Playing, Delayed);
    BRASK_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual);
    BRASK_ENUM(DirectorWrapMode, Hold, Loop, None);
    Register<PlayableBehaviour, ExposedReference, PlayableAsset, TimelineClip, TrackAsset, PlayableTrack,
             AnimationPlayableAsset, AnimationTrack, PlayableBinding, TimelineEditorSettings, TimelineAsset>();
    Register<DirectorBinding, DirectorReference, PlayableDirector>();
    FrameLoop::AddStep(Phase::Directors, &PlayableDirector::UpdateAll);
}
