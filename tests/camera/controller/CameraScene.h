#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
#include "camera/controller/PlayerCamearParameter.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/input/TargetSelecter.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace test {

/// A red hero of 1 x 2 x 1 standing at the origin and facing +z, and the game camera's rig: the player camera with a
/// collider and the tuning component, its camera on a child, and a zoom. Lua's unit registry reports the hero's
/// position. The camera has the construction defaults and looks from behind (`forward` -1). Frames are a sixtieth of
/// a second.
class CameraScene : public test::FreshSceneTest {
protected:
    static constexpr int kTerrain = 8;
    static constexpr int kFloor = 9;
    static constexpr int kScreen = 96;

    CameraScene() {
        engine::Layers::SetLayerName(kTerrain, "Terrain");
        engine::Layers::SetLayerName(kFloor, "Floor");
        engine::Layers::SetLayerName(10, "Obstacle");
        engine::Screen::SetDisplaySize(kScreen, kScreen);

        hero = engine::GameObject::Create("Hero");
        model = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        model->SetName("ModelRoot");
        model->GetTransform()->SetParent(hero->GetTransform());
        model->GetTransform()->SetLocalPose({0, 1, 0}, {}, {1, 2, 1});
        model->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&Stage::Solid(engine::Color::Red()));

        const engine::Handle<engine::GameObject> rig = engine::GameObject::Create("CameraRig");
        const engine::Handle<engine::GameObject> lens = engine::GameObject::Create("Camera");
        lens->GetTransform()->SetParent(rig->GetTransform());
        lens->SetTag("MainCamera");
        camera = lens->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color::Black());
        rig->AddComponent<PlayerCamearParameter>();
        // The aim reports need an event system, which these scenes lack; they are tested on their own.
        rig->GetComponent<TargetSelecter>()->SetEnabled(false);
        collider = rig->AddComponent<CameraCollider>();
        player = rig->AddComponent<BraskEngine::PlayerCameraController>();
        player->m_CameraCollider = collider;
        player->forward = -1;
        zoom = engine::GameObject::Create("Img_ZoomScene")->AddComponent<BraskEngine::BaseCameraZoom>();

        lua.SetGlobal("hero", hero);
        lua.Run(R"(
            PosCalls = 0
            UnitManager = {
                getLocalPlayerPos = function() PosCalls = PosCalls + 1; return hero.transform.position end,
                getLocalPlayerAngle = function() return 0 end,
            }
        )");
        lua.Record({"InputLuaManager.onRotationYChange", "CameraManager.openUIShare"});
    }

    /// What the player controller does once the model is ready.
    void Bind() {
        player->SetCameraZoom(zoom);
        player->SetSelfGO(hero, model, true);
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine::FrameLoop::RunFrame(1.0 / 60);
        }
    }

    /// Runs frames until `done` holds; false when it does not within `limit`.
    static bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            engine::FrameLoop::RunFrame(1.0 / 60);
        }
        return done();
    }

    engine::Vector3 CameraPosition() const { return camera->GetTransform()->Position(); }

    /// The look-at point 1.6 above the hero, and the place `distance` behind it along a view pitched by `pitch` and
    /// turned by `yaw` degrees.
    static engine::Vector3 Behind(const engine::Vector3& heroAt, float distance, float pitch = 19, float yaw = 0) {
        const float p = pitch * engine::Mathf::kDeg2Rad;
        const float y = yaw * engine::Mathf::kDeg2Rad;
        const engine::Vector3 view(std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y));
        return heroAt + engine::Vector3(0, 1.6f, 0) - view * distance;
    }

    LuaHost lua;
    engine::Handle<engine::GameObject> hero;
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::Camera> camera;
    engine::Handle<CameraCollider> collider;
    engine::Handle<BraskEngine::PlayerCameraController> player;
    engine::Handle<BraskEngine::BaseCameraZoom> zoom;
};

}  // namespace test
