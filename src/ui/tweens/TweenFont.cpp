/*
 * Runs a floating text through a chain of tweens, each started by the completion of the one
 * before: ReStart pops it in, Hold waits, ShrinkAndFly scales it in two steps, and Fly moves it
 * along the path. ReStart picks the side, and Fly reads that choice later from Xvlue and XPoint.
 * The start place lives in locatran, which is recorded once and taken again just before each
 * flight.
 */
#include "ui/tweens/TweenFont.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr int kPathResolution = 10;

Handle<CanvasGroup> GroupOf(const Component& component) {
    return component.GetComponent<CanvasGroup>();
}

}  // namespace

void TweenFont::Start() {
    RecordPlace();
}

void TweenFont::RecordPlace() {
    if (!m_hasRecorded) {
        locatran = GetTransform()->LocalPosition();
        m_hasRecorded = true;
    }
}

void TweenFont::OnEnable() {
    // Ends a flight left from before the object was disabled, so that it no longer moves the text.
    if (tweener) {
        tweener->Kill();
    }
}

void TweenFont::ReStart() {
    RecordPlace();
    const bool toTheRight = Random::Range(0, 2) == 1;
    // Both offsets take the same sign, so the curve bends towards the side it ends on: with the
    // default values 150 and 80 to the right, -150 and -80 to the left.
    Xvlue = toTheRight ? OffsetXvlue : -OffsetXvlue;
    XPoint = toTheRight ? parabolaXPoint : -parabolaXPoint;
    Transform& transform = *GetTransform();
    transform.SetLocalPosition(locatran);
    transform.SetLocalScale(Vector3::One());
    const Handle<CanvasGroup> group = GroupOf(*this);
    // Without a group the text is only put back to its place and normal size; no tween starts.
    if (!group) {
        return;
    }
    group->SetAlpha(0);
    Tweens::Fade(*group, 1, StartScaleChangeTime);
    Tweens::Scale(transform, Vector3::One() * StartScale, StartScaleChangeTime)
        ->OnComplete(Bind(this, &TweenFont::Hold));
}

void TweenFont::Hold() {
    // The scale already has this value, so nothing visibly changes; the tween serves as a timer
    // for StartScaleStayTime.
    Tweens::Scale(*GetTransform(), Vector3::One() * StartScale, StartScaleStayTime)
        ->OnComplete(Bind(this, &TweenFont::ShrinkAndFly));
}

void TweenFont::ShrinkAndFly() {
    // The flight starts from where the text is now, in case something moved it during the hold.
    // The next ReStart returns to this place too.
    locatran = GetTransform()->LocalPosition();
    Tweens::Scale(*GetTransform(), Vector3::One() * middleScale, middleScaleTime)->OnComplete(Bind(this, [this] {
        Tweens::Scale(*GetTransform(), Vector3::One() * endScale, EndScaleTime)
            ->OnComplete(Bind(this, &TweenFont::Fly));
    }));
    // Fading starts together with the shrinking, not with the flight. With the defaults the flight
    // begins after 0.1 + 0.5 = 0.6 seconds and the fade ends at 1 second, so the last 0.6 seconds
    // of the flight are unseen.
    if (const Handle<CanvasGroup> group = GroupOf(*this)) {
        Tweens::Fade(*group, 0, fadeTime);
    }
}

void TweenFont::Fly() {
    const Vector3 p = locatran;
    // The y offsets are subtracted, so negative settings lead upwards. From (0, 0) to the right,
    // the defaults give (0, 0), (80, 30) and (150, 100).
    std::vector<Vector3> points = {p, {p.x + XPoint, p.y - parabolaYPoint, 0}, {p.x + Xvlue, p.y - Yvalue, 0}};
    // Kept so that OnEnable can kill it.
    tweener = Tweens::LocalPath(*GetTransform(), std::move(points), fadeTime, patchType, kPathResolution);
    tweener->SetEase(EASE);
}

void TweenFont::Describe(ClassBuilder<TweenFont>& type) {
    using Self = TweenFont;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("StartScale", &Self::StartScale, kOpen)
        .Field("StartScaleChangeTime", &Self::StartScaleChangeTime, kOpen)
        .Field("StartScaleStayTime", &Self::StartScaleStayTime, kOpen)
        .Field("middleScaleTime", &Self::middleScaleTime, kOpen)
        .Field("EndScaleTime", &Self::EndScaleTime, kOpen)
        .Field("middleScale", &Self::middleScale, kOpen)
        .Field("endScale", &Self::endScale, kOpen)
        .Field("fadeTime", &Self::fadeTime, kOpen)
        .Field("patchType", &Self::patchType, kOpen)
        .Field("EASE", &Self::EASE, kOpen)
        .Field("OffsetRightOne", &Self::OffsetRightOne, kOpen)
        .Field("OffsetRightTwo", &Self::OffsetRightTwo, kOpen)
        .Field("OffsetLeftOne", &Self::OffsetLeftOne, kOpen)
        .Field("OffsetLeftTwo", &Self::OffsetLeftTwo, kOpen)
        .Field("parabolaYPoint", &Self::parabolaYPoint, kOpen)
        .Field("parabolaXPoint", &Self::parabolaXPoint, kOpen)
        .Field("OffsetXvlue", &Self::OffsetXvlue, kOpen)
        .Field("Yvalue", &Self::Yvalue, kOpen)
        .Method("ReStart", &Self::ReStart, Scripted);
}
