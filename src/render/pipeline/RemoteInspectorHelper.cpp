/*
 * Exposes a static flag as a scripted field, so one value serves all instances.
 */
#include "render/pipeline/RemoteInspectorHelper.h"

namespace BraskEngine {

using namespace engine;

void RemoteInspectorHelper::Describe(ClassBuilder<RemoteInspectorHelper>& type) {
    type.Field("isMainCamUIOptmizeOn", &isMainCamUIOptmizeOn, Scripted);
}

}  // namespace BraskEngine
