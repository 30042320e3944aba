#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/internal/Rig.h"
#include "engine/animation/internal/RunningList.h"
#include "engine/base/Error.h"

namespace engine {
namespace {

RunningList<Animation> s_running;

}  // namespace

AnimationState::AnimationState(std::string name, Handle<AnimationClip> clip)
    : m_name(std::move(name)), m_clip(clip), m_wrapMode(clip->GetWrapMode()) {}

void AnimationState::Stop() {
    m_enabled = false;
    m_isFresh = true;
    m_time = 0;
}

void AnimationState::Show(Transform& root) {
    if (!m_enabled || !m_clip) {
        return;
    }
    if (!m_bound) {
        m_bound = std::make_shared<BoundClip>(*m_clip, root);
    }
    m_bound->Show(m_clip->TimeAt(m_time, m_wrapMode));
}

void AnimationState::Advance(float deltaTime, GameObject& target) {
    if (!m_enabled || !m_clip) {
        return;
    }
    const float step = Length() > 0 ? deltaTime * m_speed / Length() : 1;
    const ClipSpan span = {m_time, m_time + (std::isfinite(step) ? step : 0), std::exchange(m_isFresh, false)};
    std::vector<AnimationEvent> events;
    m_clip->CollectEvents(span, m_wrapMode, events);
    m_time = span.to;
    Show(*target.GetTransform());

    // Stopped before the events go out, so that one at the very end can play the clip again.
    const bool playsOnce = m_wrapMode == WrapMode::Once || m_wrapMode == WrapMode::Default;
    if (playsOnce && (step < 0 ? m_time <= 0 : step > 0 && m_time >= 1)) {
        Stop();
    }
    for (AnimationEvent& event : events) {
        event.animatorClipInfo = {m_clip, 1};
        if (target.IsAlive()) {
            event.SendTo(target);
        }
    }
}

void Animation::AdvanceAll() {
    s_running.ForEach(&Animation::Advance);
}

void Animation::SetClip(Handle<AnimationClip> clip) {
    m_clip = clip;
    // Until the saved clips have been added, this may be the loader calling, and the clip may have no name yet.
    if (m_hasAddedSavedClips && clip && !GetState()) {
        AddClip(clip, clip->Name());
    }
}

void Animation::AddClip(Handle<AnimationClip> clip, std::string name) {
    if (!clip) {
        throw Error("The clip \"{}\" for \"{}\" is missing.", name, Name());
    }
    AddSavedClips();
    std::erase_if(m_states, [&](const auto& state) { return state->Name() == name; });
    m_states.push_back(std::make_shared<AnimationState>(std::move(name), clip));
}

Handle<AnimationClip> Animation::GetClip(std::string_view name) {
    const auto state = name.empty() ? nullptr : GetState(name);
    return state ? state->Clip() : nullptr;
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) {
    AddSavedClips();
    const auto found = std::ranges::find_if(
        m_states, [&](const auto& state) { return name.empty() ? state->Clip() == m_clip : state->Name() == name; });
    return found == m_states.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<AnimationState>> Animation::States() {
    AddSavedClips();
    return m_states;
}

bool Animation::Play(std::string_view name) {
    const auto chosen = GetState(name);
    if (!chosen) {
        return false;
    }
    for (const auto& state : m_states) {
        if (state != chosen) {
            state->Stop();
        }
    }
    chosen->SetEnabled(true);
    return true;
}

void Animation::Stop() {
    std::ranges::for_each(m_states, &AnimationState::Stop);
}

bool Animation::IsPlaying(std::string_view name) {
    const auto state = GetState(name);
    return state && state->IsEnabled();
}

bool Animation::IsPlayingAny() const {
    return std::ranges::any_of(m_states, &AnimationState::IsEnabled);
}

void Animation::Sample() {
    for (const auto& state : States()) {
        state->Show(*GetTransform());
    }
}

void Animation::OnEnable() {
    s_running.Add(*this);
    if (m_playAutomatically && !IsPlayingAny()) {
        Play();
    }
}

void Animation::OnDisable() {
    if (!GetGameObject()->ActiveInHierarchy()) {
        Stop();
    }
}

void Animation::AddSavedClips() {
    if (std::exchange(m_hasAddedSavedClips, true)) {
        return;
    }
    for (const Handle<AnimationClip> clip : m_clips) {
        if (clip) {
            AddClip(clip, clip->Name());
        }
    }
    SetClip(m_clip);
}

void Animation::Advance() {
    const auto playing = std::ranges::find_if(m_states, &AnimationState::IsEnabled);
    if (playing != m_states.end()) {
        const std::shared_ptr<AnimationState> state = *playing;  // Held, as an event may replace it.
        state->Advance(Time::DeltaTime(), *GetGameObject());
    }
}

void AnimationState::Describe(ClassBuilder<AnimationState>& type) {
    type.Field("name", &AnimationState::m_name, Scripted | ReadOnly)
        .Field("clip", &AnimationState::m_clip, Scripted | ReadOnly)
        .Field("enabled", &AnimationState::m_enabled, Scripted)
        .Field("speed", &AnimationState::m_speed, Scripted)
        .Field("wrapMode", &AnimationState::m_wrapMode, Scripted)
        .Property("length", &AnimationState::Length, Scripted)
        .Property("time", &AnimationState::Time, &AnimationState::SetTime, Scripted)
        .Property("normalizedTime", &AnimationState::NormalizedTime, &AnimationState::SetNormalizedTime, Scripted);
}

void Animation::Describe(ClassBuilder<Animation>& type) {
    type.Field("clips", &Animation::m_clips, Saved)
        .Field("playAutomatically", &Animation::m_playAutomatically, Saved | Scripted)
        .Property("clip", &Animation::Clip, &Animation::SetClip, Saved | Scripted)
        .Property("isPlaying", &Animation::IsPlayingAny, Scripted)
        .Method("AddClip", &Animation::AddClip, Scripted)
        .Method("GetClip", &Animation::GetClip, Scripted)
        .Method("GetState", &Animation::GetState, Scripted)
        .Defaults({""})
        .Method("Play", &Animation::Play, Scripted)
        .Defaults({""})
        .Method("Stop", &Animation::Stop, Scripted)
        .Method("IsPlaying", &Animation::IsPlaying, Scripted)
        .Method("Sample", &Animation::Sample, Scripted);
}

}  // namespace engine
