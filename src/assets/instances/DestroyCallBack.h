#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace BraskEngine {

/// Ends its object after a while. With a handler, the object is deactivated and handed over instead of destroyed.
class DestroyCallBack : public engine::Behaviour {
    BRASK_CLASS(DestroyCallBack, engine::Behaviour)

public:
    using DestroyDelegate = engine::Action<const std::string&, engine::Handle<engine::GameObject>>;

    /// Runs `DestroyBack` after `TimeOut` seconds.
    void BeginNow();
    void DestroyBack();

    /// Called like `destroyDelegate`, when that is not set.
    engine::LuaFunction DestroyDelegateLua() const { return m_destroyDelegateLua; }
    void SetDestroyDelegateLua(const engine::LuaFunction& function);

    float TimeOut = 1;
    std::string Key;
    DestroyDelegate destroyDelegate;

protected:
    void OnDestroy() override;

private:
    engine::LuaFunction m_destroyDelegateLua;
};

}  // namespace BraskEngine
