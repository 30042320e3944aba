#pragma once

#include <unordered_map>

#include "engine/physics/Collision.h"
#include "lua/LuaBehaviour.h"

namespace BraskClient {

/// Flags, each named as the Lua method that it calls.
enum class LifeCycleFunc {
    Start = 1,
    OnDestroy = 2,
    OnEnable = 4,
    OnDisable = 8,
    OnCollisionEnter = 16,
    OnCollisionStay = 32,
    OnCollisionExit = 64,
    OnTriggerEnter = 128,
    OnTriggerStay = 256,
    OnTriggerExit = 512,
};

constexpr LifeCycleFunc operator|(LifeCycleFunc left, LifeCycleFunc right) {
    return static_cast<LifeCycleFunc>(static_cast<int>(left) | static_cast<int>(right));
}

/// Forwards a chosen set of its life-cycle and contact events to its Lua instance.
class LuaBehaviourWithLifeCycle : public LuaBehaviour,
                                  public engine::ICollisionListener,
                                  public engine::ITriggerListener {
    BRASK_CLASS(LuaBehaviourWithLifeCycle, LuaBehaviour)

public:
    /// For a component that was added at run time. Makes the instance. Throws when it has a class already.
    void Init(std::string className, LifeCycleFunc lifeCycle);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override { Dispatch(LifeCycleFunc::OnEnable); }
    void OnDisable() override { Dispatch(LifeCycleFunc::OnDisable); }
    void OnDestroy() override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Dispatch(LifeCycleFunc event);
    /// Empty when the event is not wanted, or has no method.
    engine::LuaFunction MethodFor(LifeCycleFunc event);
    engine::LuaFunction LookUp(LifeCycleFunc event) const;
    void CacheInstance(engine::LuaTable instance);

    LifeCycleFunc m_lifeCycle{};
    engine::LuaTable m_tableCache;
    std::unordered_map<LifeCycleFunc, engine::LuaFunction> m_luaFuncCache;  ///< Misses too.
};

}  // namespace BraskClient
