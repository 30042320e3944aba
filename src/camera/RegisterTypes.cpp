#include "camera/RegisterTypes.h"

#include "camera/input/GyroscopeControl.h"
#include "camera/input/GyroscopeManager.h"
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "camera/navigation/FanShowerNavMesh.h"
#include "camera/navigation/RNWAPI.h"

namespace brask::camera {

using namespace BraskClient;
using engine::Register;

void RegisterTypes() {
    Register<RecastNavWrapper::RNWAPI, RecastNavWrapper::NavMeshOutData, FanShower, FanShowerNavMesh>();
    Register<BraskEngine::InputManager, BraskEngine::Joystick, BraskEngine::KeyState, BraskEngine::PlayerController>();
    Register<BraskEngine::GyroscopeManager, GyroscopeControl>();
}

}  // namespace brask::camera
