/*
 * Plays animation clips on the object bound to a track. A clip's playable carries only its clip;
 * on each `ProcessFrame` the track's mixer reads times and weights from the graph and gathers them
 * in a `ClipMixer`. It then either hands that to an active animator with a controller or writes
 * the pose directly. It remembers whether it wrote, and only then puts the old pose back when the
 * target changes or the graph ends.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
namespace {

/// The playable of one animation clip: the track's mixer reads its clip, time and weight.
class AnimationClipPlayable : public PlayableBehaviour {
public:
    explicit AnimationClipPlayable(Handle<AnimationClip> played) : clip(played) {}

    Handle<AnimationClip> clip;
};

/// Poses the bound object from the track's clips, by their weights.
class AnimationMixer : public PlayableBehaviour {
public:
    void ProcessFrame(Playable playable, const FrameData& info, Handle<Object> playerData) override;
    void OnPlayableDestroy(Playable playable) override;

private:
    static Transform* RootOf(Handle<Object> bound);
    void Mix(Playable playable);

    // Shared, since an animator with a controller is handed it as its pose override.
    std::shared_ptr<ClipMixer> m_mixer;
    Handle<Animator> m_animator;
    bool m_hasWritten = false;  ///< It posed the object itself, so it puts back the pose at rest at the end.
};

// A track may be bound to a game object or to one of its components; both lead to the same
// transform. Anything else gives null, and the frame is skipped.
Transform* AnimationMixer::RootOf(Handle<Object> bound) {
    if (GameObject* object = bound.As<GameObject>()) {
        return object->GetTransform();
    }
    if (Component* component = bound.As<Component>()) {
        return component->GetTransform();
    }
    return nullptr;
}

void AnimationMixer::Mix(Playable playable) {
    m_mixer->Clear();
    for (int index = 0; index < playable.GetInputCount(); ++index) {
        const Playable input = playable.GetInput(index);
        const float weight = playable.GetInputWeight(index);
        // An empty input is invalid, and `GetBehaviour` would throw on it, so validity is asked
        // first.
        const auto* clipPlayable = input.IsValid() ? input.GetBehaviour<AnimationClipPlayable>() : nullptr;
        const AnimationClip* clip = clipPlayable ? clipPlayable->clip.Get() : nullptr;
        if (!clip || weight <= 0) {
            continue;
        }
        // The time counted in clip lengths: 3 seconds into a clip of 2 give 1.5, which `TimeAt`
        // turns into a clip time by the wrap mode. A clip without length stays at 0.
        const double lengths = clip->Length() > 0 ? input.GetTime() / clip->Length() : 0;
        m_mixer->Add(*clip, clip->TimeAt(lengths, clip->GetWrapMode()), weight);
    }
}

void AnimationMixer::ProcessFrame(Playable playable, const FrameData& /*info*/, Handle<Object> playerData) {
    Transform* root = RootOf(playerData);
    if (!root) {
        return;
    }
    // The clip mixer belongs to one root. When the binding leads elsewhere, the old object gets
    // its pose back before its mixer is replaced, and the clips are bound again.
    if (!m_mixer || m_mixer->Root() != root) {
        if (m_mixer && m_hasWritten) {
            m_mixer->Restore();
        }
        m_mixer = std::make_shared<ClipMixer>(*root);
        m_hasWritten = false;
        m_animator = root->GetComponent<Animator>();
        for (int index = 0; index < playable.GetInputCount(); ++index) {
            const Playable input = playable.GetInput(index);
            const auto* clipPlayable = input.IsValid() ? input.GetBehaviour<AnimationClipPlayable>() : nullptr;
            if (clipPlayable && clipPlayable->clip) {
                m_mixer->Bind(*clipPlayable->clip);
            }
        }
    }
    Mix(playable);
    Animator* animator = m_animator;
    if (animator && animator->IsActiveAndEnabled() && animator->Controller()) {
        // The animator poses after the directors; the clips then go over its pose.
        animator->SetPoseOverride(m_mixer);
    } else if (!m_mixer->IsEmpty()) {
        m_mixer->Apply();
        m_hasWritten = true;
    }
}

void AnimationMixer::OnPlayableDestroy(Playable /*playable*/) {
    if (m_mixer && m_hasWritten) {
        m_mixer->Restore();
    }
}

}  // namespace

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    return graph.Create(std::make_shared<AnimationClipPlayable>(clip));
}

double AnimationPlayableAsset::GetDuration() const {
    // Without a clip the asset lasts 0 seconds.
    const AnimationClip* played = clip;
    return played ? played->Length() : 0;
}

Playable AnimationTrack::CreateTrackMixer(PlayableGraph& graph, GameObject& /*owner*/, int inputCount) {
    return graph.Create(std::make_shared<AnimationMixer>(), inputCount);
}

const Class* AnimationTrack::OutputType() const {
    return &ClassOf<Animator>();
}

void AnimationPlayableAsset::Describe(ClassBuilder<AnimationPlayableAsset>& type) {
    type.Field("clip", &AnimationPlayableAsset::clip, Saved | Scripted);
}

void AnimationTrack::Describe(ClassBuilder<AnimationTrack>& /*type*/) {}

}  // namespace engine
