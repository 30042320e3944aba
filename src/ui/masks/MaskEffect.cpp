/*
 * Slides a mask from a full length away to its resting place, moving the children the opposite way
 * each frame so that they seem to stand still. `Play` settles the layout and notes where the
 * children rest, then `Reveal` switches the layout off and works through `pos` and `SetPos` from
 * those notes. `Play` goes no further unless `Init` has set `m_orgin`, so the later steps read it
 * unchecked.
 */
#include "ui/masks/MaskEffect.h"

#include "engine/base/Log.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/ContentSizeFitter.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/canvas/masks/Mask.h"

using namespace engine;

namespace {

void Place(Transform& transform, int axis, float coordinate) {
    Vector3 position = transform.LocalPosition();
    position[axis] = coordinate;
    transform.SetLocalPosition(position);
}

}  // namespace

void MaskEffect::Play() {
    Init();
    if (!m_orgin) {
        return;
    }
    StopRoutine(m_curEnumerator);
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // An interrupted reveal leaves mask and children shifted. They are put back and laid out
    // first, or `InitOrgins` would note the shifted places as the resting ones.
    GetTransform()->SetLocalPosition(*m_orgin);
    SetLayoutEnabled(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*GetComponent<RectTransform>());
    InitOrgins();
    m_curEnumerator = StartRoutine(Reveal());
}

void MaskEffect::Start() {
    if (autoPlay) {
        Play();
    }
}

void MaskEffect::Init() {
    // Set even when a component is missing, so the error is logged once and later plays do
    // nothing.
    if (std::exchange(m_init, true)) {
        return;
    }
    m_fitter = GetComponent<ContentSizeFitter>();
    m_layout = GetComponent<VerticalLayoutGroup>();
    if (!m_fitter || !m_layout || !GetComponent<RectMask2D>()) {
        Log::Error("三大组件，缺一不可");
        return;
    }
    m_orgin = GetTransform()->LocalPosition();
}

void MaskEffect::InitOrgins() {
    m_childs.clear();
    for (Transform* child : GetTransform()->Children()) {
        m_childs.push_back({child, child->LocalPosition()});
    }
}

float MaskEffect::pos() const {
    const Vector3 shift = GetTransform()->LocalPosition() - *m_orgin;
    return isHorizontal ? -shift.x : shift.y;
}

// With the mask resting at y 100 and a child at -20, a distance of 300 puts them at 400 and -320:
// the sum stays 80.
void MaskEffect::SetPos(float distance) {
    const int axis = isHorizontal ? 0 : 1;
    const float shift = isHorizontal ? -distance : distance;
    Place(*GetTransform(), axis, (*m_orgin)[axis] + shift);
    for (const auto& [child, orgin] : m_childs) {
        if (child) {
            Place(*child, axis, orgin[axis] - shift);
        }
    }
}

void MaskEffect::SetLayoutEnabled(bool enabled) {
    m_fitter->SetEnabled(enabled);
    m_layout->SetEnabled(enabled);
}

Routine MaskEffect::Reveal() {
    const Vector2 size = GetComponent<RectTransform>()->GetRect().Size();
    // The layout would undo the movement.
    SetLayoutEnabled(false);
    SetPos(isHorizontal ? size.x : size.y);
    while (true) {
        const float remaining = pos() - Time::DeltaTime() * speed;
        SetPos(Mathf::Max(remaining, 0.0f));
        if (remaining <= 0) {
            break;
        }
        co_await NextFrame();
    }
    // Emptied before the call, so that a callback set from within it is kept for the next reveal.
    std::exchange(m_cbk, {}).Call();
}

void MaskEffect::Describe(ClassBuilder<MaskEffect>& type) {
    type.Field("isHorizontal", &MaskEffect::isHorizontal, Saved | Scripted)
        .Field("autoPlay", &MaskEffect::autoPlay, Saved | Scripted)
        .Field("speed", &MaskEffect::speed, Saved | Scripted)
        .Method("Play", &MaskEffect::Play, Scripted)
        .Method("SetCallback", &MaskEffect::SetCallback, Scripted);
}
