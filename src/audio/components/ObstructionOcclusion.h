#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Time.h"

namespace GameAudio::Components {

class AudioEmitter3D;
class AudioListener3D;
class AudioRoomConnector;
class SpatialAudioEmitter;

/// One listener's value: 0 clear, 1 blocked, fading towards its target.
struct ObstructionOcclusionValue {
    BRASK_RECORD(ObstructionOcclusionValue)

    float CurrentValue = 0;
    float TargetValue = 0;

    /// Moves `CurrentValue` towards `TargetValue` by a frame's share of `fadeTime`; true when it moved.
    bool Update(float fadeTime);
};

/// Casts rays between its object and the listeners it tracks, one per listener every `UpdateInterval`, and fades a
/// value per listener that a subclass hands to the sound engine. Casts of many components spread over the interval,
/// each starting at a random phase.
class AudioObstructionOcclusion : public engine::Behaviour {
    BRASK_CLASS(AudioObstructionOcclusion, engine::Behaviour)

public:
    using ListenerRef = engine::Handle<AudioListener3D>;
    using ValueEntry = std::pair<ListenerRef, ObstructionOcclusionValue>;

private:
    // The fields lie in the order a frame reads them, after the work list that only a change of listeners touches, so
    // that a frame of many of these components reads few cache lines.
    std::vector<ListenerRef> _listenersToRemove;
    std::vector<ValueEntry> _obstructionOcclusionValues;

public:
    /// Tracks exactly these listeners: new ones from 0, those not listed forgotten.
    void UpdateObstructionOcclusionValues(const std::vector<ListenerRef>& listenerList);
    /// Tracks only this listener; nothing for none.
    void UpdateObstructionOcclusionValues(const ListenerRef& listener);
    void InitIntervalsAndFadeRates();
    void CastRays();

    float FadeTime = 0.5f;
    int LayerMask = -1;
    float MaxDistance = -1;  ///< No limit unless above 0.
    float UpdateInterval = 1;

    /// The tracked listeners with their values, in the order they were first tracked.
    const std::vector<ValueEntry>& Values() const { return _obstructionOcclusionValues; }
    /// Rises whenever the tracked listeners change.
    uint64_t ValuesRevision() const { return _valuesRevision; }

protected:
    void Update() override;

    virtual void UpdateObstructionOcclusionValuesForListeners() {}
    virtual void SetObstructionOcclusion(const ListenerRef& listener, const ObstructionOcclusionValue& value) = 0;
    /// The fade step of every value, handing on those that moved.
    void FadeValues();
    // The same steps, called only where they have something to do.
    void StepRays() {
        if (_updateTimeStamp > UpdateInterval) {
            CastRays();
        } else {
            _updateTimeStamp += engine::Time::DeltaTime();
        }
    }
    void StepFades() {
        if (!_isSettled) {
            FadeValues();
        }
    }

private:
    void RemoveListed();

    float _updateTimeStamp = 0;
    bool _isSettled = true;  ///< Every value was at its target after the last fade step and no cast has run since.
    uint64_t _valuesRevision = 0;
};

/// Blocks an emitter's sound: as obstruction towards the spatial listener under spatial audio, else as occlusion
/// towards the listener slots named in its emitter's `Listeners`. Does nothing without an `AudioEmitter3D`.
class EmitterObstructionOcclusion final : public AudioObstructionOcclusion {
    BRASK_CLASS(EmitterObstructionOcclusion, AudioObstructionOcclusion)

protected:
    void Awake() override;
    void Update() override;
    void UpdateObstructionOcclusionValuesForListeners() override;
    void SetObstructionOcclusion(const ListenerRef& listener, const ObstructionOcclusionValue& value) override;

private:
    /// The effective listeners of the slots that the emitter's `Listeners` names, looked for again only after a write
    /// of an emitter's `Listeners` or a change of the slots' listeners, and parsed again only when the text changed.
    /// `isFresh` tells whether they may differ from the last call's.
    const std::vector<ListenerRef>& NamedListeners(bool& isFresh);
    /// The values track the named listeners, and nothing that they depend on has changed since.
    bool IsSteady() const;

    // In the order a frame reads them, next to the base's.
    engine::Handle<AudioEmitter3D> _emitter;
    bool _hasEmitter = false;        ///< `_emitter` lived when the emitters' revision was `_emitterRevision`.
    bool _hasParsed = false;         ///< `_slots` are those of `_parsedListeners`.
    bool _isTrackingNamed = false;   ///< The values were last made to track `_listeners`,
    uint64_t _trackedRevision = 0;   ///< and this was their revision then.
    uint64_t _listenersVersion = 0;  ///< Of the slots' listeners when `_listeners` was made.
    uint64_t _textsRevision = 0;     ///< Of the emitters' `Listeners` when `_listeners` was made.
    uint64_t _emitterRevision = 0;
    std::string _parsedListeners;
    std::vector<uint8_t> _slots;
    std::vector<ListenerRef> _listeners;
};

/// Obstructs what comes through a portal, as seen from the spatial audio listener.
class AudioRoomConnectorObstruction : public AudioObstructionOcclusion {
    BRASK_CLASS(AudioRoomConnectorObstruction, AudioObstructionOcclusion)

protected:
    void Awake() override;
    void UpdateObstructionOcclusionValuesForListeners() override;
    void SetObstructionOcclusion(const ListenerRef& listener, const ObstructionOcclusionValue& value) override;

private:
    engine::Handle<AudioRoomConnector> _connector;
};

}  // namespace GameAudio::Components

/// A distance switch for a spatial audio emitter: within 15 units of the first slot's listener it sets fixed
/// obstruction and occlusion towards the default listener slot, and clears them beyond.
class SndEmitterObstructionOcclusion : public engine::Behaviour {
    BRASK_CLASS(SndEmitterObstructionOcclusion, engine::Behaviour)

public:
    float obstructionValue = 1.0f;
    float occlusionValue = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    float _distance = 0;
    engine::Handle<GameAudio::Components::SpatialAudioEmitter> _emitter;
    engine::Handle<engine::GameObject> _defaultListener;
    engine::Handle<GameAudio::Components::AudioListener3D> _listener;
};
