/*
 * Moves an image's fill along a timer. SetTweener stores the run, shows its start and enables the
 * component; Update then eases until the timer reaches Duration, writes the end and switches the
 * component off. Until SetTweener has been called, Update does nothing.
 */
#include "ui/tweens/HPTweener.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void HPTweener::SetTweener(float start, float end, float duration, Handle<Image> image, Handle<GameObject> go) {
    m_startFill = start;
    m_endFill = end;
    Duration = duration;
    TargetImage = image;
    TargetGo = go;
    WriteFill(start);
    // A finished run leaves the component disabled, so a new one has to enable it.
    if (!IsActiveAndEnabled()) {
        SetEnabled(true);
    }
    m_timer = 0;
    m_isStart = true;
}

void HPTweener::Update() {
    if (!m_isStart) {
        return;
    }
    const float deltaTime = IsIgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (m_timer >= Duration) {
        // The eased steps stop short of the end, which the bar must still show.
        WriteFill(m_endFill);
        m_isStart = false;
        m_timer = 0;
        SetEnabled(false);
        if (TargetGo) {
            TargetGo->SetActive(false);
        }
        return;
    }
    if (Duration == 0) {
        Duration = 1;
        m_timer = 1;
    }
    const float u = m_timer / Duration;
    // From 1 to 0.2 at half time, u is 0.5 and the fill is 1 - (-0.8) * 0.5 * (-1.5) = 0.4, three
    // quarters of the way.
    WriteFill(m_startFill - (m_endFill - m_startFill) * u * (u - 2));
    m_timer += deltaTime;
}

void HPTweener::WriteFill(float fill) const {
    if (TargetImage) {
        TargetImage->SetFillAmount(fill);
    }
}

void HPTweener::Describe(ClassBuilder<HPTweener>& type) {
    using Self = HPTweener;
    type.Field("TargetImage", &Self::TargetImage, Saved)
        .Field("TargetGo", &Self::TargetGo, Saved)
        .Field("Start", &Self::m_startFill, Saved)
        .Field("End", &Self::m_endFill, Saved)
        .Field("Duration", &Self::Duration, Saved)
        .Field("IsIgnoreTimeScale", &Self::IsIgnoreTimeScale, Saved)
        .Method("SetTweener", &Self::SetTweener, ByName);
}
