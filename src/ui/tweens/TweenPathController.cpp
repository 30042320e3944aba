#include "ui/tweens/TweenPathController.h"

#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kPathResolution = 10;

}  // namespace

void TweenPathController::Play(const std::vector<Vector3>& wayPoints, float duration, float k) {
    // A move left running would fight the new one over the position, with nothing left to stop it by.
    Stop();
    tween = Tweens::Path(*GetTransform(), wayPoints, duration, PathType::CatmullRom, kPathResolution);
    tween->SetEase(Ease::Linear);
    tween->Goto(duration * k, true);
}

void TweenPathController::Stop() {
    if (tween) {
        tween->Kill();
        tween = nullptr;
    }
}

void TweenPathController::Describe(ClassBuilder<TweenPathController>& type) {
    using Self = TweenPathController;
    type.Field("path", &Self::path, Saved | Scripted)
        .Method("GetNextPoints", &Self::GetNextPoints, Scripted)
        .Method("Play", &Self::Play, Scripted)
        .Method("Stop", &Self::Stop, Scripted);
}
