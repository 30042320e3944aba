/*
 * Each frame this aims its own object at the target, then lets both eye bones trail after it: the
 * left takes the object's local rotation as its goal, the right the same rotation with the yaw
 * mirrored.
 */
#include "character/ik/EyeLookAt.h"

#include "core/GameState.h"
#include "engine/scene/DebugLines.h"

using namespace engine;

namespace {

void Ease(Transform& eye, const Quaternion& goal) {
    // Applied once per Update, so about half of a gap is left after 14 frames (0.95 to the 14th is
    // 0.49).
    constexpr float kSharePerFrame = 0.05f;
    eye.SetLocalRotation(Quaternion::Lerp(eye.LocalRotation(), goal, kSharePerFrame));
}

}  // namespace

void EyeLookAt::Update() {
    if (!target || !leftEye || !rightEye) {
        return;
    }
    Transform& self = *GetTransform();
    // Only an editor's view shows this line, so a player's build does not record it.
    if (BraskClient::GameState::IsEditor) {
        DebugLines::Add(self.Position(), target->Position(), Color::Red());
    }
    self.LookAt(target->Position());

    // With the parent's forward on the negative z side, the left eye eases back to no local
    // rotation instead of following.
    const bool facesAway = self.Parent() && self.Parent()->Forward().z < 0;
    const Vector3 angles = facesAway ? Vector3::Forward() : self.LocalEulerAngles();
    Ease(*leftEye, facesAway ? Quaternion::Identity() : self.LocalRotation());
    Ease(*rightEye, Quaternion::Euler(angles.x, -angles.y, angles.z));
}

void EyeLookAt::Describe(ClassBuilder<EyeLookAt>& type) {
    type.Field("leftEye", &EyeLookAt::leftEye, Saved)
        .Field("rightEye", &EyeLookAt::rightEye, Saved)
        .Field("target", &EyeLookAt::target, Saved);
}
