#include "lua/RedDotLuaBehaviour.h"

#include "core/EngineExtends.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace BraskClient {

using namespace engine;

void RedDotLuaBehaviour::Start() {
    const LuaTable instance = LuaObject();
    if (!instance) {
        Log::Error("luaTable is null");
        return;
    }
    if (NodeId() == 0 || TargetLuaBehaviour) {
        return;
    }
    TargetLuaBehaviour = EngineExtends::FindParentComponent<LuaBehaviour>(*this);
    if (!TargetLuaBehaviour) {
        Log::Error(Concat("TargetLuaBehaviour is null, nodeId = ", NodeId()));
        return;
    }
    TargetLuaBehaviour->LuaObject().CallMethod("addSubLuaBehaviour", instance);
}

float RedDotLuaBehaviour::NodeId() const {
    for (const LuaFlotProperty& property : m_floatPps) {
        if (property.PropertyName == "mInspectorNodeId") {
            return property.Value;
        }
    }
    return 0;
}

void RedDotLuaBehaviour::Describe(ClassBuilder<RedDotLuaBehaviour>& type) {
    type.Field("TargetLuaBehaviour", &RedDotLuaBehaviour::TargetLuaBehaviour, Saved);
}

}  // namespace BraskClient
