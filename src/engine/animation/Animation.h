#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class BoundClip;

/// How one clip of an `Animation` is playing.
class AnimationState {
    BRASK_CLASS(AnimationState)

public:
    AnimationState(std::string name, Handle<AnimationClip> clip);

    const std::string& Name() const { return m_name; }
    Handle<AnimationClip> Clip() const { return m_clip; }
    float Length() const { return m_clip ? m_clip->Length() : 0; }

    /// Whether it is playing.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    /// Starts as the clip's. `Once` stops at the end, and `ClampForever` plays on there.
    WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }

    float Time() const { return NormalizedTime() * Length(); }
    void SetTime(float seconds) { SetNormalizedTime(Length() > 0 ? seconds / Length() : 0); }
    float NormalizedTime() const { return static_cast<float>(m_time); }
    void SetNormalizedTime(float time) { m_time = std::isfinite(time) ? time : 0; }

private:
    friend class Animation;

    void Stop();
    void Show(Transform& root);
    void Advance(float deltaTime, GameObject& target);

    std::string m_name;
    Handle<AnimationClip> m_clip;
    std::shared_ptr<BoundClip> m_bound;
    double m_time = 0;  ///< In lengths of the clip.
    float m_speed = 1;
    WrapMode m_wrapMode;
    bool m_enabled = false;
    bool m_isFresh = true;  ///< No step has been made since it was stopped.
};

/// The simple clip player: it plays one clip at a time by name, with its events, and needs no controller.
/// An empty name stands for the default clip.
class Animation final : public Behaviour {
    BRASK_CLASS(Animation, Behaviour)

public:
    /// For the frame loop.
    static void AdvanceAll();

    Handle<AnimationClip> Clip() const { return m_clip; }
    void SetClip(Handle<AnimationClip> clip);
    /// Replaces a clip of the same name.
    void AddClip(Handle<AnimationClip> clip, std::string name);
    /// Both are null when there is none.
    Handle<AnimationClip> GetClip(std::string_view name);
    std::shared_ptr<AnimationState> GetState(std::string_view name = {});
    std::vector<std::shared_ptr<AnimationState>> States();

    /// Stops the others. A clip that is playing already goes on. False when there is no such clip.
    bool Play(std::string_view name = {});
    /// Stops and rewinds all clips. The objects stay as they are.
    void Stop();
    bool IsPlaying(std::string_view name);
    bool IsPlayingAny() const;
    /// Poses the objects now, as the playing clips stand.
    void Sample();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddSavedClips();
    void Advance();

    Handle<AnimationClip> m_clip;
    std::vector<Handle<AnimationClip>> m_clips;
    bool m_playAutomatically = true;

    std::vector<std::shared_ptr<AnimationState>> m_states;
    bool m_hasAddedSavedClips = false;
};

}  // namespace engine
