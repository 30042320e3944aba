/*
 * Makes the camera module known to the engine: its controllers, navigation wrappers, input classes
 * and view helpers. Besides registering types, it adds two steps to the frame loop for
 * VirtualCamera and one script method to PerfTuner. The steps act on the class as a whole, through
 * functions that need no particular camera.
 */
#include "camera/RegisterTypes.h"

#include "camera/controller/BaseCameraController.h"
#include "camera/controller/CameraCollider.h"
#include "camera/controller/CameraZoom.h"
#include "camera/controller/OcclusionCollider.h"
#include "camera/controller/PlayerCamearParameter.h"
#include "camera/controller/PlayerCameraController.h"
#include "camera/controller/RideCloseUp.h"
#include "camera/controller/SceneWalk.h"
#include "camera/controller/VirtualCamera.h"
#include "camera/input/GyroscopeControl.h"
#include "camera/input/GyroscopeManager.h"
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "camera/input/TargetSelecter.h"
#include "camera/navigation/FanShowerNavMesh.h"
#include "camera/navigation/RNWAPI.h"
#include "camera/views/MapBezierPath.h"
#include "camera/views/ModelCameraZoom.h"
#include "camera/views/ModelRotation.h"
#include "camera/views/Rotators.h"
#include "camera/views/SelectEffectController.h"
#include "camera/views/SmallCameras.h"
#include "camera/views/TouchUIGameObject.h"
#include "camera/views/TouchZoom.h"
#include "character/PerfTuner.h"
#include "engine/scene/FrameLoop.h"

namespace brask::camera {

using namespace BraskClient;
using engine::Register;

// Each call adds frame steps as well as types, so it is meant to run once, at startup.
void RegisterTypes() {
    Register<BraskEngine::CloseUpData, BraskEngine::BaseCameraController, BraskEngine::PlayerCameraController,
             BraskEngine::BaseCameraZoom, BraskEngine::CameraZoom, CameraCollider, PlayerCamearParameter,
             BraskEngine::RideCloseUp, SceneWalk, SceneWalkMobileForward, OcclusionCollider,
             BraskEngine::VirtualCamera>();
    // After every controller's late step, and back to them once the frame is drawn.
    engine::FrameLoop::AddStep(engine::Phase::LateUpdate, &BraskEngine::VirtualCamera::BlendMainCamera);
    // The counterpart of the blend step above. The two belong together: without this one the main
    // camera would stay with the blend after the frame ends.
    engine::FrameLoop::AddStep(engine::Phase::EndOfFrame, &BraskEngine::VirtualCamera::GiveBackMainCamera);
    // Registered under their own namespaces' names, next to the FanShower types of the same
    // navigation folder.
    Register<RecastNavWrapper::RNWAPI, RecastNavWrapper::NavMeshOutData, FanShower, FanShowerNavMesh>();
    Register<BraskEngine::InputManager, BraskEngine::Joystick, BraskEngine::KeyState, BraskEngine::PlayerController>();
    Register<BraskEngine::GyroscopeManager, GyroscopeControl, TargetSelecter>();
    Register<MoveCamera, SimpleLookAt, CameraFollow, ChangeFOV, ActionCameraFollow, AdjustCamera, CameraDistanceParams,
             CameraFOVParams>();
    Register<ObjectRotation, LockRotate, ToggleRotation, AutoMove, AutoRotate, WheelRotation, imageAutoRotate,
             AutoLocalRotate, MapBezierPath, SelectEffectController>();
    Register<BraskEngine::ModelRotation, BraskEngine::ModelCameraZoom, BraskEngine::TouchZoom,
             BraskEngine::TouchUIGameObject>();
    // PerfTuner is a class of the character module. Extending it from here lets scripts call
    // AutoLocalRotate through PerfTuner, while that module needs no knowledge of the camera's
    // classes.
    engine::Extend<PerfTuner>().Method("AutoLocalRotate", &AutoLocalRotate::Attach, engine::Scripted);
}

}  // namespace brask::camera
