#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"
#include "lua/LuaProperty.h"

namespace BraskClient {

class ILuaBehaviourCreator;

/// A component that offers its object's tree of nodes to the Lua instances on that object, as "mLuaNodeCache".
class ILuaNodeCache {
public:
    virtual engine::LuaTable LuaObject() = 0;

protected:
    ~ILuaNodeCache() = default;
};

/// Gives a scene object an instance of a Lua class, which is made on first use and filled with the authored values.
class LuaBehaviour : public engine::Behaviour {
    BRASK_CLASS(LuaBehaviour, engine::Behaviour)

public:
    /// Makes the instances. Null until the game manager installs one.
    static inline std::shared_ptr<ILuaBehaviourCreator> LuaBehaviourCreator;

    /// The instance; a new one when the last one's state has closed. Empty without a class name or a creator.
    /// Throws when the scripts have no such class.
    engine::LuaTable LuaObject();

    const std::string& LuaClassName() const { return m_luaClass; }
    void SetLuaClassName(std::string name) { m_luaClass = std::move(name); }

    /// Calls `instance:methodName(objValue, floatValue, eventData)`. A `LuaBehaviour` is passed as its instance.
    void CallMethod(const std::string& methodName, engine::Handle<engine::Object> objValue, float floatValue,
                    const engine::LuaArgument& eventData);

    std::vector<LuaUObjectProperty> m_properties;
    std::vector<LuaFlotProperty> m_floatPps;
    std::vector<LuaStringProperty> m_stringPps;
    std::vector<LuaVector3Property> m_vec3Pps;
    std::vector<LuaColorProperty> m_colorPps;

protected:
    /// An override must call it.
    void OnDestroy() override;

    /// The instance, if there is one. Never makes it.
    const engine::LuaTable& ExistingLuaObject() const { return m_luaBehaviour; }

private:
    void CreateInstance();
    void CopyProperties(const engine::LuaTable& instance);

    std::string m_luaClass;
    engine::LuaTable m_luaBehaviour;
    std::unordered_map<std::string, engine::LuaFunction> m_funcDict;  ///< Misses too.
};

}  // namespace BraskClient
