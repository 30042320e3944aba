#include <gtest/gtest.h>

#include "camera/controller/VirtualCamera.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"

using namespace engine;
using BraskEngine::VirtualCamera;

namespace {

/// The main camera at the origin looking along +z, and a virtual camera 6 to its right that looks at a target 6
/// further on, so that at full weight the main camera stands at (6, 0, 0) and looks along +x.
class VirtualCameras : public test::FreshSceneTest {
protected:
    VirtualCameras() {
        main = GameObject::Create("Main");
        main->SetTag("MainCamera");
        main->AddComponent<Camera>();
        target = GameObject::Create("Target");
        target->GetTransform()->SetPosition({12, 0, 0});
        lens = GameObject::Create("Lens")->AddComponent<VirtualCamera>();
        lens->GetTransform()->SetPosition({6, 0, 0});
        lens->LookAt = target->GetTransform();
        lens->m_blendTime = 0.3f;
    }
    ~VirtualCameras() override {
        for (const Handle<GameObject>& object : {main, target, Handle<GameObject>(lens->GetGameObject())}) {
            DestroyImmediate(object.Get());
        }
        FrameLoop::RunFrame(0.1);
    }

    /// The main camera's pose as drawn: after the late step of a frame of 0.1 s, before the frame's end.
    Transform& Drawn() {
        FrameLoop::RunFrame(0.1);
        FrameLoop::RunPhase(Phase::LateUpdate);
        return *main->GetTransform();
    }

    Handle<GameObject> main;
    Handle<GameObject> target;
    Handle<VirtualCamera> lens;
};

TEST_F(VirtualCameras, TheMainCameraBlendsToTheLiveOneAndIsGivenBackEachFrame) {
    EXPECT_EQ(VirtualCamera::Live(), lens);
    // Live for 0.1 s of its 0.3 s blend: a third of the way, eased by 3t² - 2t³.
    const float eased = (1.0f / 9) * (3 - 2.0f / 3);
    EXPECT_NEAR(Drawn().Position().x, 6 * eased, 1e-4);
    FrameLoop::RunPhase(Phase::EndOfFrame);
    EXPECT_EQ(main->GetTransform()->Position(), Vector3::Zero()) << "the controllers' own pose between frames";

    Drawn();
    FrameLoop::RunPhase(Phase::EndOfFrame);
    Transform& full = Drawn();
    EXPECT_EQ(full.Position(), Vector3(6, 0, 0));
    EXPECT_LT(Vector3::Distance(full.Forward(), Vector3::Right()), 1e-4f) << "turned to its look-at target";
    FrameLoop::RunPhase(Phase::EndOfFrame);

    // The controllers move the camera: a blend starts from wherever they put it.
    lens->SetEnabled(false);
    EXPECT_FALSE(VirtualCamera::Live());
    main->GetTransform()->SetPosition({0, 0, -3});
    EXPECT_EQ(Drawn().Position(), Vector3(0, 0, -3)) << "theirs at once when none is live";
    FrameLoop::RunPhase(Phase::EndOfFrame);
    lens->SetEnabled(true);
    EXPECT_NEAR(Drawn().Position().z, -3 * (1 - eased), 1e-4) << "blended again from the start";
    FrameLoop::RunPhase(Phase::EndOfFrame);
}

TEST_F(VirtualCameras, TheLastOneEnabledIsLive) {
    const Handle<VirtualCamera> second = GameObject::Create("Second")->AddComponent<VirtualCamera>();
    EXPECT_EQ(VirtualCamera::Live(), second);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), lens);
    DestroyImmediate(second->GetGameObject());
}

}  // namespace
