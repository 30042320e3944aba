/*
 * Plays a clip at a point in the world when the track reaches one of its event frames. Control
 * turns the world frame into a track frame, filters it, and starts the sound at the target's
 * position plus m_position. The two position methods are inverses, so an offset taken from one
 * puts the sound back at the same place through the other.
 */
#include "skill/plugins/sound/AudioSourcePlugin.h"

#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

AudioSourcePlugin::AudioSourcePlugin() {
    m_plauginName = "音效播放";
}

void AudioSourcePlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (!m_clip) {
        Common::LogError("[Skill Editor] AudioClip资源未设置！");
        return;
    }
    // An event on the track's first frame is never heard.
    const int frame = Common::GetPluginFrame(data, worldFrame);
    // Frames before the track and frames without an event both come out negative and are dropped
    // here.
    if (frame < 1 || Common::GetPluginEventFrame(frame, data) < 0) {
        return;
    }
    AudioSource::PlayClipAtPoint(m_clip, GetEffectsPositonWorld(), m_volume);
}

Vector3 AudioSourcePlugin::GetEffectsPositonWorld() {
    return GetTargetPositon(m_target) + m_position;
}

// With the target at (1, 0, 0), a pos of (3, 0, 2) gives the offset (2, 0, 2).
Vector3 AudioSourcePlugin::GetEffectsPositonTarget(const Vector3& pos) {
    return pos - GetTargetPositon(m_target);
}

// Once the clip is dropped, Control only logs an error until another is set.
void AudioSourcePlugin::OnReset() {
    m_clip = {};
    isFirstFrame = false;
}

void AudioSourcePlugin::Describe(ClassBuilder<AudioSourcePlugin>& type) {
    type.Field("isFirstFrame", &AudioSourcePlugin::isFirstFrame, Saved | Scripted)
        .Field("m_clip", &AudioSourcePlugin::m_clip, Saved | Scripted)
        .Field("m_volume", &AudioSourcePlugin::m_volume, Saved | Scripted)
        .Field("m_position", &AudioSourcePlugin::m_position, Saved | Scripted)
        .Field("m_target", &AudioSourcePlugin::m_target, Saved | Scripted)
        .Method("GetEffectsPositonWorld", &AudioSourcePlugin::GetEffectsPositonWorld, Scripted)
        .Method("GetEffectsPositonTarget", &AudioSourcePlugin::GetEffectsPositonTarget, Scripted)
        .Method("OnReset", &AudioSourcePlugin::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
