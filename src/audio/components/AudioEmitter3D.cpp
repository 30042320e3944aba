/*
 * Ties a scene object to the sound engine for as long as its component lives. Awake registers it
 * when one of its flags asks for that, UpdatePosition then thins out the frames and passes the
 * offset position on, and OnDestroy undoes the registration. Disabling can stop the object's
 * sounds but keeps it registered. A static revision counter, shared by all emitters, tells readers
 * of the listener texts when to look again.
 */
#include "audio/components/AudioEmitter3D.h"

#include <fmt/format.h>

#include <utility>

#include "audio/EmitterManager.h"
#include "audio/ListenerManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/base/Log.h"

namespace GameAudio::Components {

using engine::Handle;
using engine::Vector3;
using Tools::SndEngineHelper;

void AudioEmitter3D::Awake() {
    SndTriggerHandler::Awake();
    // Init runs before the flags are read, so a derived class can still change them there and
    // affect the registration.
    Init();
    // The flags are looked at only once; turning one on after Awake does not register the object.
    if (RegisterToOrvane()) {
        _registeredToOrvane = EmitterManager::RegisterAudioObject(Handle<AudioEmitter3D>(this));
    }
}

void AudioEmitter3D::HandleDisableEvent() {
    SndTriggerHandler::HandleDisableEvent();
    // Despite its name, the flag already acts when the component is disabled, and it stops
    // everything on the object, including sounds that other components posted.
    if (StopOnDestroy) {
        Orvane::SoundEngine::StopAll(SndEngineHelper::IdOf(GetGameObject()));
    }
}

void AudioEmitter3D::OnDestroy() {
    SndTriggerHandler::OnDestroy();
    // Those who read this emitter's `Listeners` find that it has gone.
    ++s_listenersRevision;
    // Goes by the stored result and not by the flags, which may have changed since Awake.
    if (_registeredToOrvane) {
        EmitterManager::UnregisterAudioObject(Handle<AudioEmitter3D>(this));
    }
}

void AudioEmitter3D::PostEvents(const EventList& events, Tools::AudioTriggerSource trigger,
                                Handle<engine::GameObject> soundSource, bool underPlayerControl) {
    // The player variant needs both the caller's wish and this emitter's UseSuffixExpander; either
    // one being false leaves the names plain.
    SndTriggerHandler::PostEvents(events, trigger, soundSource, underPlayerControl && UseSuffixExpander);
}

Vector3 AudioEmitter3D::Position() const {
    const engine::Transform& transform = *GetTransform();
    if (PositionOffset.x == 0 && PositionOffset.y == 0 && PositionOffset.z == 0) {
        return transform.Position();
    }
    // The offset turns with the object but is not scaled: an object at (1, 0, 0) turned by 180
    // degrees about y, with offset (0, 0, 2), sounds from (1, 0, -2).
    return transform.Position() + transform.Rotation() * PositionOffset;
}

void AudioEmitter3D::UpdatePosition() {
    switch (m_updateFrequency) {
        case UpdateFrequency::Never:
            return;
        case UpdateFrequency::Low:
        case UpdateFrequency::Mid: {
            const uint8_t period =
                m_updateFrequency == UpdateFrequency::Low ? LOW_FREQUENCY_FRAME_COUNT : MID_FREQUENCY_FRAME_COUNT;
            // At the Low rate eight calls return here and the ninth resets the counter and sends
            // the position; at Mid the fourth call sends.
            if (++_frameCounter != period) {
                return;
            }
            _frameCounter = 0;
            break;
        }
        case UpdateFrequency::High:
            break;
    }
    SetObjectPosition();
}

void AudioEmitter3D::SetObjectPosition() {
    const engine::Transform& transform = *GetTransform();
    Vector3 position = transform.Position();
    if (PositionOffset.x != 0 || PositionOffset.y != 0 || PositionOffset.z != 0) {
        position += transform.Rotation() * PositionOffset;
    }
    // The id is looked up on first use and kept, which saves the lookup on later frames. As 0
    // stands for no id, a failed lookup is tried again next time.
    if (m_orvaneId == 0) {
        m_orvaneId = SndEngineHelper::IdOf(GetGameObject());
    }
    Orvane::SoundEngine::SetObjectPosition(m_orvaneId, {position, transform.Forward(), transform.Up()});
}

void AudioEmitter3D::SetListeners(std::string listeners) {
    m_listeners = std::move(listeners);
    // Rises even if the new text equals the old one; a needless re-read is harmless, a missed
    // change is not.
    ++s_listenersRevision;
}

float AudioEmitter3D::CalculateDistance(Handle<engine::GameObject> soundSource) const {
    // A given source is measured from its plain transform position; PositionOffset counts only
    // when the emitter measures itself.
    const Vector3 from = soundSource ? soundSource->GetTransform()->Position() : Position();
    return Vector3::Distance(from, ListenerManager::GetListenerPosition("0"));
}

bool AudioEmitter3D::InsideMaxRadius(Handle<engine::GameObject> soundSource) const {
    const float distance = CalculateDistance(soundSource);
    const float radius = Orvane::SoundEngine::GetMaxRadius(
        SndEngineHelper::IdOf(soundSource ? soundSource : Handle<engine::GameObject>(GetGameObject())));
    engine::Log::Warning(fmt::format("Cal Distance:  {}  {}", distance, radius));
    // A radius of 0 or less means no limit. With a radius of 20, a distance of 20 is still inside
    // and 20.5 is not.
    return radius <= 0 || distance <= radius;
}

void AudioEmitter3D::Describe(engine::ClassBuilder<AudioEmitter3D>& type) {
    using engine::Saved;
    using engine::Scripted;
    BRASK_ENUM(UpdateFrequency, High, Mid, Low, Never);
    BRASK_ENUM(EnvironmentSource, AutoDetect, Global, OwnObject);
    // Listeners is a property and not a field, so that writes go through SetListeners and raise
    // the revision.
    type.Field("StopOnDestroy", &AudioEmitter3D::StopOnDestroy, Saved | Scripted)
        .Field("IsUpdatePosition", &AudioEmitter3D::IsUpdatePosition, Saved | Scripted)
        .Field("UpdateFrequency", &AudioEmitter3D::m_updateFrequency, Saved | Scripted)
        .Field("PositionOffset", &AudioEmitter3D::PositionOffset, Saved | Scripted)
        .Property("Listeners", &AudioEmitter3D::Listeners, &AudioEmitter3D::SetListeners, Saved | Scripted)
        .Field("IsEnvironmentAware", &AudioEmitter3D::IsEnvironmentAware, Saved | Scripted)
        .Field("EnvironmentSource", &AudioEmitter3D::m_environmentSource, Saved | Scripted)
        .Field("UnderPlayerControl", &AudioEmitter3D::UnderPlayerControl, Saved | Scripted)
        .Field("UseSuffixExpander", &AudioEmitter3D::UseSuffixExpander, Saved | Scripted)
        .Property("RegisterToOrvane", &AudioEmitter3D::RegisterToOrvane, Scripted)
        .Property("Position", &AudioEmitter3D::Position, Scripted)
        .Method("UpdatePosition", &AudioEmitter3D::UpdatePosition, Scripted)
        .Method("SetObjectPosition", &AudioEmitter3D::SetObjectPosition, Scripted)
        .Method("CalculateDistance", &AudioEmitter3D::CalculateDistance, Scripted)
        .Method("InsideMaxRadius", &AudioEmitter3D::InsideMaxRadius, Scripted);
}

}  // namespace GameAudio::Components
