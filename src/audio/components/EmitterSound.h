#pragma once

#include <memory>
#include <vector>

#include "audio/components/AudioEmitter3D.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"

namespace Orvane::Refs {
class RTPC;
}

namespace GameAudio::Components {

/// Where the sound of an emitter comes from: its object, several points of one sound, one position among emitters of
/// the same event, or the point of its zone nearest the listener.
enum class MultiPositionType : int32_t { SimpleMode, LargeMode, MultiPositionMode, MovingPointMode };
/// Once, or again and again at random intervals.
enum class EventPlayMode : int32_t { SingleLoop, PeriodTrigger };

/// An ambient or periodic sound source. It posts its events once, or after an initial delay at random intervals,
/// and can pause while no camera sees its object. Pooled battle effects activate it by code each time they show.
class EmitterSound : public AudioEmitter3D, public engine::IVisibilityListener {
    BRASK_CLASS(EmitterSound, AudioEmitter3D)

public:
    void Init() override;
    void Activate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Deactivate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic pop
    void SetObjectPosition() override;
    bool IsValid() const override;
    EventList GetEvents() const override { return AudioEvents; }
    /// Posts the events once: in `MultiPositionMode` on the shared object of each event, by its first emitter only.
    void PostEvents();
    using AudioEmitter3D::PostEvents;

    bool IsPlaying() const { return _isPlaying; }

    EventList AudioEvents;
    float FadeOutTime = 0.5f;
    float InitialDelay = 0;
    float MinInterval = 5;
    float MaxInterval = 10;
    std::vector<engine::Vector3> MultiPositionArray;
    MultiPositionType m_multiPositionType = MultiPositionType::SimpleMode;
    EventPlayMode PlayMode = EventPlayMode::SingleLoop;
    bool PauseIfInvisible = false;

protected:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    struct PlayingFlag;

    engine::Routine Periodic();
    void PauseOrResume(Orvane::ActionOnEvent action);

    bool _isPlaying = false;
    engine::Handle<engine::Collider> _emitterZone;
    engine::Vector3 _closestPointWithinZone;
    engine::RoutineHandle m_periodic;  ///< The periodic routine that waits or plays, while one does.
};

/// The sound of a visual effect: posted when its object is enabled, optionally after a delay, and when disabled, the
/// enable events stopped at the disable. The local player's variants follow the player-control flag.
class EffectSound : public AudioEmitter3D {
    BRASK_CLASS(EffectSound, AudioEmitter3D)

public:
    void Init() override;
    bool IsValid() const override;
    EventList GetEvents() const override;
    void StopEnableEvents();

    EventList EnableEvents;
    EventList DisableEvents;
    float DelayTime = 0;

protected:
    void HandleEnableEvent() override;
    void HandleDisableEvent() override;

private:
    engine::Routine DelayedPost(float delay);
    void PostEnableEvents();
};

/// Posts events when another collider touches or leaves its object, with the impact speed in a game parameter.
class ColliderSound : public AudioEmitter3D {
    BRASK_CLASS(ColliderSound, AudioEmitter3D)

public:
    ColliderSound();

    bool IsValid() const override;
    EventList GetEvents() const override;

    EventList EnterEvents;
    EventList ExitEvents;
    std::shared_ptr<Orvane::Refs::RTPC> CollisionForceRTPC;
    float ValueScale = 1;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

/// Makes its object the audio facade's music player for as long as it lives.
class MusicPlayer : public AudioEmitter3D {
    BRASK_CLASS(MusicPlayer, AudioEmitter3D)

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace GameAudio::Components
