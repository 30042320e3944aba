#pragma once

#include <cstdint>
#include <string>

#include "audio/components/SndComponent.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/math/Vector3.h"

namespace GameAudio {

/// How often an emitter sends its position.
enum class UpdateFrequency : int32_t { High, Mid, Low, Never };
/// Where an environment-aware emitter takes its reverb sends from.
enum class EnvironmentSource : int32_t { AutoDetect, Global, OwnObject };

}  // namespace GameAudio

namespace GameAudio::Components {

/// A positioned emitter: registers its object with the sound engine, sends its position at a chosen rate, stops its
/// object's sounds when disabled, and unregisters it when destroyed.
class AudioEmitter3D : public SndTriggerHandler {
    BRASK_CLASS(AudioEmitter3D, SndTriggerHandler)

public:
    static constexpr uint8_t LOW_FREQUENCY_FRAME_COUNT = 9;
    static constexpr uint8_t MID_FREQUENCY_FRAME_COUNT = 4;

    void PostEvents(const EventList& events, Tools::AudioTriggerSource trigger,
                    engine::Handle<engine::GameObject> soundSource, bool underPlayerControl) override;

    bool RegisterToOrvane() const { return IsUpdatePosition || IsEnvironmentAware || StopOnDestroy; }
    engine::Vector3 Position() const;
    /// Once a late frame, from the emitter manager's refresh.
    void UpdatePosition();
    virtual void SetObjectPosition();
    virtual void Init() {}
    virtual EventList GetEvents() const { return {}; }
    /// How the sound engine hears the positions of an event merged from several emitters.
    virtual Orvane::MultiPositionType GetMultiPositionType() const {
        return Orvane::MultiPositionType::MultiDirections;
    }
    float CalculateDistance(engine::Handle<engine::GameObject> soundSource) const;
    bool InsideMaxRadius(engine::Handle<engine::GameObject> soundSource) const;
    bool IsRegisteredToOrvane() const { return _registeredToOrvane; }
    /// The comma-separated listener slots that hear the emitter.
    const std::string& Listeners() const { return m_listeners; }
    void SetListeners(std::string listeners);
    /// Rises whenever any emitter's `Listeners` is written and whenever an emitter ends, so that those who read the
    /// texts of many emitters each frame look at them again only then.
    static uint64_t ListenersRevision() { return s_listenersRevision; }

    bool StopOnDestroy = true;
    bool IsUpdatePosition = true;
    UpdateFrequency m_updateFrequency = UpdateFrequency::High;
    engine::Vector3 PositionOffset;
    bool IsEnvironmentAware = false;
    EnvironmentSource m_environmentSource = EnvironmentSource::AutoDetect;
    bool UnderPlayerControl = false;
    bool UseSuffixExpander = false;

protected:
    void Awake() override;
    void HandleDisableEvent() override;
    void OnDestroy() override;

    bool _registeredToOrvane = false;
    uint8_t _frameCounter = 0;

private:
    Orvane::GameObjectID m_orvaneId = 0;  ///< Its object's, once known.
    std::string m_listeners = "0";

    static inline uint64_t s_listenersRevision = 0;
};

}  // namespace GameAudio::Components
