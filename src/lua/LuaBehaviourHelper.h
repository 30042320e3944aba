#pragma once

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/script/LuaTable.h"

namespace BraskClient {

enum class LifeCycleFunc;

/// Finds the Lua instances on a scene object. Scripts see these as methods of scene objects and transforms.
namespace LuaBehaviourHelper {

/// Both log an error, and give an empty table, when there is none.
engine::LuaTable GetOneLuaBehaivour(engine::Handle<engine::GameObject> go);
engine::LuaTable GetLuaBehaivour(engine::Handle<engine::GameObject> go, const std::string& className);
std::vector<engine::LuaTable> GetLuaBehaivours(engine::Handle<engine::GameObject> go, const std::string& className);

engine::LuaTable GetOneLuaBehaivour(engine::Transform& transform);
engine::LuaTable GetLuaBehaivour(engine::Transform& transform, const std::string& className);
std::vector<engine::LuaTable> GetLuaBehaivours(engine::Transform& transform, const std::string& className);

engine::LuaTable AddLuaBehaviourWithLifeCycle(engine::Handle<engine::GameObject> go, const std::string& className,
                                              const std::vector<LifeCycleFunc>& lifeCycle);

/// For this folder's `RegisterTypes`.
void ExtendSceneObjects();

}  // namespace LuaBehaviourHelper
}  // namespace BraskClient
