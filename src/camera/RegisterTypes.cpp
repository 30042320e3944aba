#include "camera/RegisterTypes.h"

#include "camera/navigation/FanShowerNavMesh.h"
#include "camera/navigation/RNWAPI.h"

namespace brask::camera {

using namespace BraskClient;
using engine::Register;

void RegisterTypes() {
    Register<RecastNavWrapper::RNWAPI, RecastNavWrapper::NavMeshOutData, FanShower, FanShowerNavMesh>();
}

}  // namespace brask::camera
