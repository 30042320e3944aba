#include "tests/engine/scene/support/FreshScene.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace test {
namespace {

using namespace engine;

struct ClockSettings {
    float timeScale = Time::TimeScale();
    float fixedDeltaTime = Time::FixedDeltaTime();
    float maximumDeltaTime = Time::MaximumDeltaTime();

    void Restore() const {
        Time::SetTimeScale(timeScale);
        Time::SetFixedDeltaTime(fixedDeltaTime);
        Time::SetMaximumDeltaTime(maximumDeltaTime);
    }
};

// Read before any test runs, while the clock's settings are still the ones it starts with.
const ClockSettings kStartingClock;

void Refresh() {
    ClearScenes();
    kStartingClock.Restore();
}

}  // namespace

void ClearScenes() {
    FrameLoop::Shutdown();
}

FreshScene::FreshScene() {
    Refresh();
    // A scene of its own, so that the settings that belong to the active scene, such as its lighting, start anew.
    SceneManager::SetActiveScene(*SceneManager::CreateScene(""));
}

FreshScene::~FreshScene() {
    Refresh();
}

}  // namespace test
