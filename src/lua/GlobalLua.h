#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace BraskClient {

/// Asks the scripts about the device's screen notch. Without a host or a function, each query has a default.
class GlobalLua : public engine::Behaviour {
    BRASK_CLASS(GlobalLua, engine::Behaviour)

public:
    static inline engine::Handle<GlobalLua> Instance;

    bool IsIphoneX(std::string_view deviceModel);
    /// In pixels.
    int GetIphoneXOffset(std::string_view deviceModel);
    int GetAndroidOffset(std::string_view deviceModel);

    void ClearLuaTable();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::LuaFunction m_OnSceneUnLoaded;  ///< Reserved.
    engine::LuaFunction m_isIphonxFunc;
    engine::LuaFunction m_IponexOffsetFunc;
    engine::LuaFunction m_androidOffsetFunc;
};

}  // namespace BraskClient
