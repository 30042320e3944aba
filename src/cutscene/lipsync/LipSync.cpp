/*
 * Plays a clip by comparing its own running time with the clip's markers. Play, Stop and Update
 * all pass through Show, which records the phoneme and passes the pose to the blend system.
 */
#include "cutscene/lipsync/LipSync.h"

#include "engine/scene/Time.h"

using namespace engine;

void LipSync::Play(Handle<LipSyncData> data) {
    m_playing = data;
    m_time = 0;
    // Shows the pose for time 0 within this call instead of a frame later.
    Update();
}

void LipSync::Stop() {
    m_playing = nullptr;
    Show("", 0);
}

void LipSync::Update() {
    if (!m_playing) {
        return;
    }
    if (m_time > m_playing->length) {
        Stop();
        return;
    }
    const PhonemeMarker* current = nullptr;
    // The last marker already reached wins: with markers at 0, 0.2 and 0.5, time 0.3 picks 0.2.
    // Before the first, the rest pose shows.
    for (const PhonemeMarker& marker : m_playing->phonemeData) {
        if (marker.time <= m_time) {
            current = &marker;
        }
    }
    Show(current ? current->phoneme : "", current ? current->intensity : 0);
    m_time += Time::DeltaTime();
}

void LipSync::Show(std::string_view phoneme, float weight) {
    // Recorded even without a ready blend system, so CurrentPhoneme still follows the clip.
    m_phoneme = phoneme;
    if (blendSystem && blendSystem->isReady) {
        blendSystem->SetPose(phoneme, weight);
    }
}

void PhonemeMarker::Describe(ClassBuilder<PhonemeMarker>& type) {
    type.Field("time", &PhonemeMarker::time, Saved | Scripted)
        .Field("phoneme", &PhonemeMarker::phoneme, Saved | Scripted)
        .Field("intensity", &PhonemeMarker::intensity, Saved | Scripted);
}

void LipSyncData::Describe(ClassBuilder<LipSyncData>& type) {
    type.Field("length", &LipSyncData::length, Saved | Scripted)
        .Field("phonemeData", &LipSyncData::phonemeData, Saved | Scripted);
}

void BlendSystem::Describe(ClassBuilder<BlendSystem>& type) {
    type.Field("isReady", &BlendSystem::isReady, Scripted);
}

void LipSync::Describe(ClassBuilder<LipSync>& type) {
    type.Field("blendSystem", &LipSync::blendSystem, Saved | Scripted)
        .Method("Play", &LipSync::Play, Scripted)
        .Method("Stop", &LipSync::Stop, Scripted)
        .Property("IsPlaying", &LipSync::IsPlaying, Scripted)
        .Property("CurrentPhoneme", &LipSync::CurrentPhoneme, Scripted);
}
