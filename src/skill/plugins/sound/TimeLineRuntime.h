#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class PlayableDirector;
}  // namespace engine

namespace SkillsEditor::Framework {

/// Plays, pauses, resumes and scrubs the timeline director on an object or among its children. It has no state; an
/// object without a director is reported and left alone.
class TimeLineRuntime {
    BRASK_CLASS(TimeLineRuntime)

public:
    static constexpr const char* TEMP_MARK = "Temp_SkillEditor_";

    static TimeLineRuntime& instance();

    /// Resumes a paused director.
    void Start(engine::Handle<engine::GameObject> obj);
    /// Pauses a playing director.
    void Pause(engine::Handle<engine::GameObject> obj);
    /// By hand: switches the director to manual updates and shows it at `time`. Otherwise only starts a play that is
    /// waiting for its object to be shown.
    void play(engine::Handle<engine::GameObject> gameObject, float time, bool isManual);
    /// The object's own director, else the first of its children's, depth first; null for none.
    engine::Handle<engine::PlayableDirector> _GetPlayable(engine::Handle<engine::GameObject> obj);

private:
    engine::Handle<engine::PlayableDirector> Find(engine::Handle<engine::GameObject> obj);
};

}  // namespace SkillsEditor::Framework
